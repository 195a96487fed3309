#pragma once
// Connected game controllers and the slot (0..7) each one holds. A pad keeps its slot while it
// stays plugged in; a new pad takes the lowest free slot, so unplugging pad 1 and plugging it
// back in gives it slot 1 again if nobody took it meanwhile.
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

    // A pad plugged in (SDL device index). Returns its slot, or nullopt if it cannot be opened
    // or every slot is taken.
    std::optional<int> open(int deviceIndex);
    // The pad with this instance id went away; returns the slot it held.
    std::optional<int> close(SDL_JoystickID instanceId);
    // Slot of a pad; a pad we never saw added (events injected by tests, or opened elsewhere)
    // gets a free slot on first use.
    std::optional<int> slotOf(SDL_JoystickID instanceId);

    bool isConnected(int slot) const;
    int connectedCount() const;
    // The controller's name ("Xbox Series X Controller"), empty for injected pads.
    const char* name(int slot) const;

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* pad) const;
    };
    struct Slot {
        bool used = false;
        SDL_JoystickID instanceId = -1;
        std::unique_ptr<SDL_GameController, ControllerCloser> handle;
    };

    std::optional<int> claimSlot(SDL_JoystickID instanceId);
    std::optional<int> findSlot(SDL_JoystickID instanceId) const;

    std::array<Slot, kMaxPads> m_slots;
    bool m_subsystemStarted = false;
};

} // namespace engine::input
