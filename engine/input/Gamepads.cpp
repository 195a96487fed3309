/*
 * Maps SDL's controller instance ids to a fixed set of pad slots and owns the opened SDL handles.
 * enable() has to succeed before open() accepts a device; open() and slotOf() both look for an
 * existing slot before they claim one, and close() frees it. A slot counts as connected by its
 * used flag, not its handle, because slotOf() can claim one for a pad that was never opened here.
 */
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
    // Members are destroyed after this body, which would close the pads only once the subsystem
    // had been shut down. They are closed by hand first.
    for (auto& slot : m_slots) slot.handle.reset();
    if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::enable() {
    // SDL counts subsystem starts and the destructor gives back just one, so a repeated call must
    // not start it again.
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
    // A device index can shift as pads come and go, while the instance id stays with a pad as long
    // as it is connected. That is why slots are keyed by the id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle.get()));
    // SDL also counts opens of one pad, so closing the local handle on return leaves a handle kept
    // in the slot open.
    if (const auto known = findSlot(id)) return known; // SDL reports pads present at start twice
    const auto slot = claimSlot(id);
    if (!slot) {
        log::warning("input: more than " + std::to_string(kMaxPads) + " game controllers; the new one is ignored");
        return std::nullopt;
    }
    m_slots[static_cast<size_t>(*slot)].handle = std::move(handle);
    // The local handle is empty after the move, so the name is read through the slot.
    const char* padName = SDL_GameControllerName(m_slots[static_cast<size_t>(*slot)].handle.get());
    log::info("input: pad " + std::to_string(*slot + 1) + " connected (" + (padName ? padName : "unnamed") + ")");
    return slot;
}

// Returns the freed slot so that the caller can let go of the buttons this pad still held. An
// unknown id changes nothing.
std::optional<int> Gamepads::close(SDL_JoystickID instanceId) {
    const auto slot = findSlot(instanceId);
    if (!slot) return std::nullopt;
    auto& s = m_slots[static_cast<size_t>(*slot)];
    s.handle.reset();
    s.used = false;
    s.instanceId = -1;
    log::info("input: pad " + std::to_string(*slot + 1) + " disconnected");
    return slot;
}

std::optional<int> Gamepads::slotOf(SDL_JoystickID instanceId) {
    if (const auto slot = findSlot(instanceId)) return slot;
    return claimSlot(instanceId);
}

bool Gamepads::isConnected(int slot) const {
    return slot >= 0 && slot < static_cast<int>(m_slots.size()) && m_slots[static_cast<size_t>(slot)].used;
}

int Gamepads::connectedCount() const {
    int count = 0;
    for (const auto& slot : m_slots) count += slot.used ? 1 : 0;
    return count;
}

const char* Gamepads::name(int slot) const {
    if (!isConnected(slot)) return "";
    const auto& handle = m_slots[static_cast<size_t>(slot)].handle;
    const char* padName = handle ? SDL_GameControllerName(handle.get()) : nullptr;
    return padName ? padName : "";
}

// Does not check whether the id already has a slot; callers try findSlot() first, or one pad would
// hold two.
std::optional<int> Gamepads::claimSlot(SDL_JoystickID instanceId) {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i].used) {
            m_slots[i].used = true;
            m_slots[i].instanceId = instanceId;
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> Gamepads::findSlot(SDL_JoystickID instanceId) const {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].used && m_slots[i].instanceId == instanceId) return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace engine::input
