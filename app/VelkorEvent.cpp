/*
 * Turns an event value into its name, or into its number when no enumerator matches.
 */
#include "app/VelkorEvent.h"

std::string velkorEventName(VelkorEvent _event) {
    switch (_event) {
    case VelkorEvent::Default: return "Default";
    case VelkorEvent::Back: return "Back";
    case VelkorEvent::Forward: return "Forward";
    case VelkorEvent::InitiateStateChange: return "InitiateStateChange";
    case VelkorEvent::StateChangeComplete: return "StateChangeComplete";
    case VelkorEvent::Foo: return "Foo";
    case VelkorEvent::Bar: return "Bar";
    case VelkorEvent::PreGame: return "PreGame";
    case VelkorEvent::Options: return "Options";
    case VelkorEvent::Play: return "Play";
    case VelkorEvent::Pause: return "Pause";
    case VelkorEvent::PostGame: return "PostGame";
    // Keybinding has the same value, 106, so a second case for it would not compile.
    case VelkorEvent::Tutorial: return "Tutorial"; // also Keybinding
    case VelkorEvent::PlayerDeath: return "PlayerDeath";
    }
    // A stored number outside the enum ends up here: 70 gives "70".
    return std::to_string(static_cast<int>(_event));
}
