#pragma once
// Keys, buttons, touches and pads for one frame, built only from SDL events (injected events
// never reach SDL_GetKeyboardState, so nothing here asks SDL for its own state).
//
// Feed every SDL event with handleEvent(); beginFrame() then turns the events of the last
// frame into this frame's state. Every edge is seen in some frame: a key pressed and released
// between two frames reads "down" in one frame and "up" in the next, a quick tap reports
// Began and then Ended.
#include "engine/input/Gamepads.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/Touch.h"

#include <SDL_events.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::input {

class InputState {
public:
    InputState();

    void handleEvent(const SDL_Event& event);
    void beginFrame();

    // Drawable size in pixels and window size in screen points (they differ on high-DPI
    // screens). Until it is set, the size is read from the event's window if SDL has it.
    void setScreenSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
    int screenWidth() const { return m_drawableWidth; }
    int screenHeight() const { return m_drawableHeight; }

    bool getKey(KeyCode code) const;
    bool getKeyDown(KeyCode code) const;
    bool getKeyUp(KeyCode code) const;
    bool anyKey() const { return m_held.any(); }
    bool anyKeyDown() const { return m_down.any(); }
    // Escape, which is also where the phone's back button lands.
    bool backKeyDown() const { return getKeyDown(Key::Escape); }

    // Current touches in the order they began, with whatever phase they have this frame.
    const std::vector<Touch>& touches() const { return m_touches; }
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    // The mouse in touch pixels (bottom-left origin, y up).
    glm::vec2 mousePosition() const { return m_mousePosition; }
    // Text typed since the last frame (UTF-8, as the keyboard layout produced it).
    const std::string& textInput() const { return m_text; }
    // The mouse's left button plays as a touch (desktop default).
    void setMouseAsTouch(bool on) { m_mouseAsTouch = on; }

    Gamepads& gamepads() { return m_gamepads; }
    const Gamepads& gamepads() const { return m_gamepads; }

    // Lets go of everything (all keys up, touches cancelled) as of the next frame.
    void releaseAll();

private:
    enum class Kind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, ReleaseAll, PadGone };
    struct TouchSource {
        int64_t device = 0;
        int64_t finger = 0;
        bool operator==(const TouchSource&) const = default;
    };
    struct Pending {
        Kind kind;
        KeyCode code = Key::None;
        TouchSource source{};
        // Finger events: 0..1 of the window, top-left origin. Mouse events: window points.
        float x = 0.0f;
        float y = 0.0f;
        bool normalized = false;
        int pad = -1;
    };
    // What an event acts on: a key code or one finger. Events on one thing keep their order.
    struct Thing {
        bool isTouch = false;
        KeyCode code = Key::None;
        TouchSource source{};
        bool operator==(const Thing&) const = default;
    };

    void queueKey(Kind kind, KeyCode code);
    void queueTouch(Kind kind, TouchSource source, float x, float y, bool normalized);
    void learnScreenSize(uint32_t windowId);
    void handlePadEvent(const SDL_Event& event);

    void process(const Pending& event, std::vector<Thing>& blocked, std::vector<Pending>& carry);
    bool apply(const Pending& event);
    bool applyKey(const Pending& event);
    bool applyTouch(const Pending& event);
    void setPadButton(KeyCode code, bool down);

    glm::vec2 toPixels(const Pending& event) const;
    int findActiveTouch(TouchSource source) const;
    int findTouch(TouchSource source) const;
    int lowestFreeFingerId() const;

    std::vector<Pending> m_queue;
    std::vector<Pending> m_carry;

    std::bitset<kKeyCodeLimit> m_held;
    std::bitset<kKeyCodeLimit> m_down;
    std::bitset<kKeyCodeLimit> m_up;
    std::array<int, kPadButtonSlots> m_anyPadHeld{};

    std::vector<Touch> m_touches;
    std::vector<TouchSource> m_touchSources; // parallel to m_touches
    std::vector<glm::vec2> m_previousPositions;
    glm::vec2 m_mousePosition{0.0f};
    std::string m_text;
    std::string m_pendingText;
    bool m_mouseAsTouch = true;

    int m_drawableWidth = 0;
    int m_drawableHeight = 0;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    bool m_sizeSetByPlatform = false;

    Gamepads m_gamepads;
};

} // namespace engine::input
