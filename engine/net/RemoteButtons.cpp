/*
 * Keeps one held state per connection, fed by the server's queued events once per frame. Each pump
 * first finishes the releases put off in the frame before, then drains the server, applies the
 * events in order and hands them to the hook. The per-frame flags therefore live from one pump to
 * the next.
 */
#include "engine/net/RemoteButtons.h"

#include "engine/core/Engine.h"

#include <memory>

namespace engine::net {

RemoteButtons* RemoteButtons::current() {
    Engine* engine = Engine::current();
    return engine ? engine->system<RemoteButtons>() : nullptr;
}

RemoteButtons& RemoteButtons::installIn(Engine& engine) {
    if (auto* existing = engine.system<RemoteButtons>()) {
        return *existing;
    }
    return *engine.addSystem(std::make_unique<RemoteButtons>());
}

void RemoteButtons::stop() {
    m_server.stop();
    m_buttons.clear();
    m_frame.clear();
}

bool RemoteButtons::held(int connection) const {
    const auto found = m_buttons.find(connection);
    return found != m_buttons.end() && found->second.held;
}

void RemoteButtons::apply(const ButtonEvent& event) {
    switch (event.kind) {
    case ButtonEvent::Kind::Hello: m_buttons[event.connection] = Button{}; break;
    case ButtonEvent::Kind::Down: {
        Button& b = m_buttons[event.connection];
        // Stays set through a second down in the same frame; a down while held from an earlier
        // frame is no new press.
        b.pressedThisFrame = !b.held || b.pressedThisFrame;
        b.held = true;
        // Down, up, down in one frame ends held, so the put-off release is dropped.
        b.releaseNextFrame = false;
        break;
    }
    case ButtonEvent::Kind::Up: {
        const auto found = m_buttons.find(event.connection);
        if (found == m_buttons.end()) {
            break;
        }
        if (found->second.pressedThisFrame) {
            found->second.releaseNextFrame = true;
        } else {
            found->second.held = false;
        }
        break;
    }
    case ButtonEvent::Kind::Closed: m_buttons.erase(event.connection); break;
    }
}

void RemoteButtons::pump() {
    // Runs before the drain; after it, a tap from this frame would be released before anyone saw
    // it.
    for (auto& [id, button] : m_buttons) {
        if (button.releaseNextFrame) {
            button.held = false;
            button.releaseNextFrame = false;
        }
        button.pressedThisFrame = false;
    }
    m_frame = m_server.poll();
    for (const ButtonEvent& event : m_frame) {
        apply(event);
    }
    if (!m_frame.empty() && onEvents) {
        onEvents(m_frame);
    }
}

} // namespace engine::net
