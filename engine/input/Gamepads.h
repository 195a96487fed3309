#pragma once
// Connected game controllers and the seat (0..7) each one holds. A pad keeps its seat while it
// stays plugged in; a new pad takes the lowest free seat, so unplugging pad 1 and plugging it
// back in gives it seat 1 again if nobody took it meanwhile.
#include "engine/input/KeyCodes.h"

#include <SDL_gamecontroller.h>

#include <array>
#include <memory>
#include <optional>

namespace engine::input {

class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller subsystem; SDL then reports every connected pad as "added".
    // Returns false (and logs) when SDL has no controller support here.
    bool enable();
    bool enabled() const { return m_subsystemStarted; }

    // A pad plugged in (SDL device index). Returns its seat, or nullopt if it cannot be opened
    // or every seat is taken.
    std::optional<int> open(int deviceIndex);
    // The pad with this instance id went away; returns the seat it held.
    std::optional<int> close(SDL_JoystickID instanceId);
    // Seat of a pad; a pad we never saw added (events injected by tests, or opened elsewhere)
    // gets a free seat on first use.
    std::optional<int> seatOf(SDL_JoystickID instanceId);

    bool isConnected(int seat) const;
    int connectedCount() const;
    // The controller's name ("Xbox Series X Controller"), empty for injected pads.
    const char* name(int seat) const;

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* pad) const;
    };
    struct Seat {
        bool used = false;
        SDL_JoystickID instanceId = -1;
        std::unique_ptr<SDL_GameController, ControllerCloser> handle;
    };

    std::optional<int> claimSeat(SDL_JoystickID instanceId);
    std::optional<int> findSeat(SDL_JoystickID instanceId) const;

    std::array<Seat, kMaxPads> m_seats;
    bool m_subsystemStarted = false;
};

} // namespace engine::input
