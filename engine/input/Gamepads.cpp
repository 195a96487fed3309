#include "engine/input/Gamepads.h"

#include "engine/core/Log.h"
#include "engine/input/KeyCodes.h"

#include <SDL.h>

#include <string>

namespace engine::input {

void Gamepads::ControllerCloser::operator()(SDL_GameController* pad) const {
    SDL_GameControllerClose(pad);
}

Gamepads::Gamepads() = default;

Gamepads::~Gamepads() {
    for (auto& seat : m_seats) seat.handle.reset();
    if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::enable() {
    if (m_subsystemStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::warning(std::string("input: no game controller support: ") + SDL_GetError());
        return false;
    }
    m_subsystemStarted = true;
    return true;
}

std::optional<int> Gamepads::open(int deviceIndex) {
    if (!m_subsystemStarted || !SDL_IsGameController(deviceIndex)) return std::nullopt;
    std::unique_ptr<SDL_GameController, ControllerCloser> handle(SDL_GameControllerOpen(deviceIndex));
    if (!handle) {
        log::warning(std::string("input: cannot open game controller: ") + SDL_GetError());
        return std::nullopt;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle.get()));
    if (const auto known = findSeat(id)) return known; // SDL reports pads present at start twice
    const auto seat = claimSeat(id);
    if (!seat) {
        log::warning("input: more than " + std::to_string(kMaxPads) + " game controllers; the new one is ignored");
        return std::nullopt;
    }
    m_seats[static_cast<size_t>(*seat)].handle = std::move(handle);
    const char* padName = SDL_GameControllerName(m_seats[static_cast<size_t>(*seat)].handle.get());
    log::info("input: pad " + std::to_string(*seat + 1) + " connected (" + (padName ? padName : "unnamed") + ")");
    return seat;
}

std::optional<int> Gamepads::close(SDL_JoystickID instanceId) {
    const auto seat = findSeat(instanceId);
    if (!seat) return std::nullopt;
    auto& s = m_seats[static_cast<size_t>(*seat)];
    s.handle.reset();
    s.used = false;
    s.instanceId = -1;
    log::info("input: pad " + std::to_string(*seat + 1) + " disconnected");
    return seat;
}

std::optional<int> Gamepads::seatOf(SDL_JoystickID instanceId) {
    if (const auto seat = findSeat(instanceId)) return seat;
    return claimSeat(instanceId);
}

bool Gamepads::isConnected(int seat) const {
    return seat >= 0 && seat < static_cast<int>(m_seats.size()) && m_seats[static_cast<size_t>(seat)].used;
}

int Gamepads::connectedCount() const {
    int count = 0;
    for (const auto& seat : m_seats) count += seat.used ? 1 : 0;
    return count;
}

const char* Gamepads::name(int seat) const {
    if (!isConnected(seat)) return "";
    const auto& handle = m_seats[static_cast<size_t>(seat)].handle;
    const char* padName = handle ? SDL_GameControllerName(handle.get()) : nullptr;
    return padName ? padName : "";
}

std::optional<int> Gamepads::claimSeat(SDL_JoystickID instanceId) {
    for (size_t i = 0; i < m_seats.size(); ++i) {
        if (!m_seats[i].used) {
            m_seats[i].used = true;
            m_seats[i].instanceId = instanceId;
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> Gamepads::findSeat(SDL_JoystickID instanceId) const {
    for (size_t i = 0; i < m_seats.size(); ++i) {
        if (m_seats[i].used && m_seats[i].instanceId == instanceId) return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace engine::input
