#pragma once
// Remote buttons as an engine system: the input step drains the button server's queue, so a
// remote press is seen in the same frame a key press would be.
//
// A press and its release arriving within one frame still show as held for that frame; the
// release follows in the next. A closed socket lets its button go at once.
#include "engine/core/EngineSystem.h"
#include "engine/net/ButtonServer.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::net {

class RemoteButtons : public EngineSystem {
public:
    // The current engine's, or nullptr.
    static RemoteButtons* current();
    // The engine's, made and added when it has none.
    static RemoteButtons& installIn(Engine& engine);

    ButtonServer& server() { return m_server; }
    const ButtonServer& server() const { return m_server; }

    // Stops the server; every button lets go.
    void stop();
    bool held(int connection) const;
    // The events drained this frame, after the held states took them in.
    const std::vector<ButtonEvent>& frameEvents() const { return m_frame; }
    // Called from the input step with this frame's events (not called for an empty frame).
    std::function<void(const std::vector<ButtonEvent>&)> onEvents;

    // Drains the server; the input step calls it, tests without an engine may too.
    void pump();
    void onInput() override { pump(); }

private:
    struct Button {
        bool held = false;
        bool pressedThisFrame = false;
        bool releaseNextFrame = false;
    };
    void apply(const ButtonEvent& event);

    ButtonServer m_server;
    std::unordered_map<int, Button> m_buttons;
    std::vector<ButtonEvent> m_frame;
};

} // namespace engine::net
