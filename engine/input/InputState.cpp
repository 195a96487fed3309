/*
 * Turns SDL events into input that holds still for a whole frame. handleEvent() only queues;
 * beginFrame() clears the last frame's edges, then runs the waiting events through process() and
 * apply(), and the getters read the result until the next call. A key or touch shows at most one
 * edge of its own per frame, so an event that would hide one goes to m_carry for the next frame.
 * The touches, their sources and their previous positions sit in three parallel vectors that must
 * grow and shrink together.
 */
#include "engine/input/InputState.h"

#include <SDL_touch.h>
#include <SDL_video.h>

#include <algorithm>

namespace engine::input {
namespace {

bool isOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

} // namespace

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

InputState::InputState() = default;

// --- Events in -------------------------------------------------------------------------------

void InputState::handleEvent(const SDL_Event& event) {
    // The mouse takes part as a touch under SDL's reserved touch id, so it cannot be mistaken for
    // a finger.
    constexpr TouchSource kMouse{SDL_MOUSE_TOUCHID, 0};
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat sends more "down" events while a key is held; the game should see one edge
        // for one press.
        if (event.key.repeat != 0) return;
        queueKey(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
                 keyCodeFromSdl(event.key.keysym.sym, event.key.keysym.scancode));
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return; // the finger already counts
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        queueKey(down ? Kind::KeyDown : Kind::KeyUp, mouseButtonCode(event.button.button));
        // A left click counts twice on purpose: as a mouse button code above and as a touch here.
        if (event.button.button == SDL_BUTTON_LEFT && m_mouseAsTouch) {
            learnScreenSize(event.button.windowID);
            queueTouch(down ? Kind::TouchDown : Kind::TouchUp, kMouse, static_cast<float>(event.button.x),
                       static_cast<float>(event.button.y), false);
        }
        return;
    }
    case SDL_TEXTINPUT:
        m_pendingText += event.text.text;
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        learnScreenSize(event.motion.windowID);
        // Queued even with no button held, because motion also updates the mouse position.
        queueTouch(Kind::MouseMove, kMouse, static_cast<float>(event.motion.x),
                   static_cast<float>(event.motion.y), false);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return; // our own mouse touch covers it
        learnScreenSize(event.tfinger.windowID);
        const Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                          : event.type == SDL_FINGERUP ? Kind::TouchUp
                                                       : Kind::TouchMove;
        // SDL gives finger positions as fractions of the window and mouse positions in window
        // units; the last argument tells toPixels() which one it has.
        queueTouch(kind, {event.tfinger.touchId, event.tfinger.fingerId}, event.tfinger.x, event.tfinger.y, true);
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        handlePadEvent(event);
        return;
    case SDL_WINDOWEVENT:
        // Keys released while another window has focus never reach us.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        releaseAll();
        return;
    default:
        return;
    }
}

void InputState::handlePadEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For "added" SDL puts a device index in this field, for "removed" the instance id, which
        // is why open() and close() take different numbers.
        m_gamepads.open(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (const auto slot = m_gamepads.close(event.cdevice.which)) {
            // An unplugged pad sends no more "up" events. The release goes through the queue so
            // that presses queued before it are handled first.
            Pending gone{Kind::PadGone};
            gone.pad = *slot;
            m_queue.push_back(gone);
        }
        return;
    default: {
        const auto slot = m_gamepads.slotOf(event.cbutton.which);
        if (!slot) return;
        queueKey(event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::KeyDown : Kind::KeyUp,
                 padButtonCode(*slot, event.cbutton.button));
        return;
    }
    }
}

void InputState::queueKey(Kind kind, KeyCode code) {
    if (code == Key::None) return; // keys outside our table are not the game's business
    Pending pending{kind};
    pending.code = code;
    m_queue.push_back(pending);
}

void InputState::queueTouch(Kind kind, TouchSource source, float x, float y, bool normalized) {
    Pending pending{kind};
    pending.source = source;
    pending.x = x;
    pending.y = y;
    pending.normalized = normalized;
    m_queue.push_back(pending);
}

// Queued like any other event, so it releases what was pressed before it and leaves later presses
// alone.
void InputState::releaseAll() { m_queue.push_back(Pending{Kind::ReleaseAll}); }

// From the first call on these sizes win and learnScreenSize() no longer asks SDL. Negative sizes
// become 0.
void InputState::setScreenSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    m_drawableWidth = std::max(0, drawableWidth);
    m_drawableHeight = std::max(0, drawableHeight);
    m_windowWidth = std::max(0, windowWidth);
    m_windowHeight = std::max(0, windowHeight);
    m_sizeSetByPlatform = true;
}

// Fallback when nobody has called setScreenSize(). Window units and pixels differ on high-density
// displays, so both sizes are kept; an unknown window leaves the old ones in place.
void InputState::learnScreenSize(uint32_t windowId) {
    if (m_sizeSetByPlatform) return;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) return;
    SDL_GetWindowSize(window, &m_windowWidth, &m_windowHeight);
    SDL_GetWindowSizeInPixels(window, &m_drawableWidth, &m_drawableHeight);
}

// --- Frame -----------------------------------------------------------------------------------

void InputState::beginFrame() {
    // Edges last one frame. m_held is not cleared, because a key stays held until its "up" is
    // applied.
    m_down.reset();
    m_up.reset();
    m_text = std::move(m_pendingText);
    // A moved-from string may still hold something, so it is emptied explicitly before new text is
    // added.
    m_pendingText.clear();

    // Touches that ended were reported in the last frame; the rest start out stationary.
    for (size_t i = m_touches.size(); i-- > 0;) {
        if (isOver(m_touches[i].phase)) {
            m_touches.erase(m_touches.begin() + static_cast<std::ptrdiff_t>(i));
            m_touchSources.erase(m_touchSources.begin() + static_cast<std::ptrdiff_t>(i));
            m_previousPositions.erase(m_previousPositions.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < m_touches.size(); ++i) {
        m_touches[i].phase = TouchPhase::Stationary;
        m_previousPositions[i] = m_touches[i].position;
    }

    // Carried events are older than the queued ones and must run first, or a key's "up" could be
    // handled after its next "down".
    std::vector<Pending> events = std::move(m_carry);
    events.insert(events.end(), m_queue.begin(), m_queue.end());
    m_queue.clear();
    m_carry.clear();

    std::vector<Thing> blocked;
    std::vector<Pending> carry;
    for (const auto& event : events) process(event, blocked, carry);
    m_carry = std::move(carry);

    for (size_t i = 0; i < m_touches.size(); ++i) {
        auto& touch = m_touches[i];
        // The delta covers the whole frame: a touch that starts at x 100 and gets moves to 110 and
        // 130 reports 30. One that began this frame reports zero even if it has already moved.
        touch.deltaPosition = touch.phase == TouchPhase::Began ? glm::vec2(0.0f)
                                                               : touch.position - m_previousPositions[i];
    }
}

// An event that would hide an edge already made this frame (an "up" right after the "down")
// waits for the next frame, and so does every later event on the same key or finger.
void InputState::process(const Pending& event, std::vector<Thing>& blocked, std::vector<Pending>& carry) {
    // Both kinds are unfolded into single releases that pass through process() again, so they obey
    // the same rule: a key pressed in this very frame keeps its "down" now and gets its "up" in
    // the next.
    if (event.kind == Kind::ReleaseAll || event.kind == Kind::PadGone) {
        std::vector<Pending> releases;
        for (KeyCode code = 0; code < kKeyCodeLimit; ++code) {
            if (!m_held[static_cast<size_t>(code)]) continue;
            if (event.kind == Kind::PadGone && padOfCode(code) != event.pad) continue;
            // "Any pad" codes are not released directly. setPadButton() clears them when the last
            // pad lets go of the button.
            if (event.kind == Kind::ReleaseAll && code >= Key::AnyPadFirst && code < Key::PadFirst) continue;
            Pending up{Kind::KeyUp};
            up.code = code;
            releases.push_back(up);
        }
        if (event.kind == Kind::ReleaseAll) {
            for (size_t i = 0; i < m_touches.size(); ++i) {
                if (isOver(m_touches[i].phase)) continue;
                Pending cancel{Kind::TouchCancel};
                cancel.source = m_touchSources[i];
                releases.push_back(cancel);
            }
        }
        for (const auto& release : releases) process(release, blocked, carry);
        return;
    }

    const bool touchEvent = event.kind == Kind::TouchDown || event.kind == Kind::TouchMove ||
                            event.kind == Kind::TouchUp || event.kind == Kind::TouchCancel ||
                            event.kind == Kind::MouseMove;
    // Touches are told apart by source and keys by code, with the other half set to a fixed value
    // so that equal things compare equal. Mouse motion shares its identity with the mouse touch,
    // so it waits behind a carried "up" of the left button.
    const Thing thing{touchEvent, touchEvent ? Key::None : event.code, touchEvent ? event.source : TouchSource{}};
    // Down, up, down of one key within a frame: the first "down" is applied, the "up" is refused
    // and blocks the key, and the second "down" waits behind it. The next frame applies the "up"
    // and refuses the "down", which shows in the third.
    if (std::find(blocked.begin(), blocked.end(), thing) != blocked.end()) {
        carry.push_back(event);
        return;
    }
    if (!apply(event)) {
        blocked.push_back(thing);
        carry.push_back(event);
    }
}

// False means the event must wait for the next frame; true means it is done with, even if it
// changed nothing.
bool InputState::apply(const Pending& event) {
    switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: return applyKey(event);
    default: return applyTouch(event);
    }
}

bool InputState::applyKey(const Pending& event) {
    const auto bit = static_cast<size_t>(event.code);
    const bool isPad = padOfCode(event.code) >= 0;
    if (event.kind == Kind::KeyDown) {
        if (m_held[bit]) return true; // a second "down" without an "up" between
        if (m_up[bit]) return false;
        m_held[bit] = true;
        m_down[bit] = true;
    } else {
        // An "up" for a key that is not held is dropped, such as the real one that arrives after
        // releaseAll() has already let the key go.
        if (!m_held[bit]) return true;
        if (m_down[bit]) return false;
        m_held[bit] = false;
        m_up[bit] = true;
    }
    // Reached only when the pad's own bit has really changed, which keeps the count of holders
    // right.
    if (isPad) setPadButton(event.code, event.kind == Kind::KeyDown);
    return true;
}

// "Any pad" codes follow the count of pads holding that button.
void InputState::setPadButton(KeyCode code, bool down) {
    // Each pad has kPadButtonSlots codes in a row from PadFirst on, so the remainder is the
    // button: an offset of 2 * kPadButtonSlots + 3 is button 3.
    const int button = (code - Key::PadFirst) % kPadButtonSlots;
    auto& count = m_anyPadHeld[static_cast<size_t>(button)];
    const auto bit = static_cast<size_t>(anyPadButtonCode(button));
    if (down) {
        // Only the first press and the last release make an edge. When two pads hold the same
        // button, the count goes 1, 2, 1, 0, with "down" at the first 1 and "up" at 0.
        if (count++ == 0) {
            m_held[bit] = true;
            m_down[bit] = true;
        }
    } else if (count > 0 && --count == 0) {
        m_held[bit] = false;
        m_up[bit] = true;
    }
}

bool InputState::applyTouch(const Pending& event) {
    const bool isMouse = event.source == TouchSource{SDL_MOUSE_TOUCHID, 0};
    if (event.kind == Kind::MouseMove) m_mousePosition = toPixels(event);

    if (event.kind == Kind::TouchDown) {
        if (const int index = findTouch(event.source); index >= 0) {
            // The ended touch stays listed until beginFrame() removes it, so a new press from the
            // same source waits rather than overwrite its end.
            if (isOver(m_touches[static_cast<size_t>(index)].phase)) return false; // lifted this frame
            m_touches[static_cast<size_t>(index)].position = toPixels(event);
            return true;
        }
        Touch touch;
        // Fingers get small ids that are used again: with 0 and 1 down, lifting 0 frees that id
        // for the next finger once the ended touch has been removed.
        touch.fingerId = isMouse ? kMouseFingerId : lowestFreeFingerId();
        touch.position = toPixels(event);
        touch.phase = TouchPhase::Began;
        if (isMouse) m_mousePosition = touch.position;
        m_touches.push_back(touch);
        m_touchSources.push_back(event.source);
        m_previousPositions.push_back(touch.position);
        return true;
    }

    const int index = findActiveTouch(event.source);
    if (index < 0) return true; // motion of a mouse with no button held, or a finger we never saw
    auto& touch = m_touches[static_cast<size_t>(index)];
    switch (event.kind) {
    case Kind::TouchMove:
    case Kind::MouseMove:
        touch.position = toPixels(event);
        // A new touch stays "began" for its whole frame, even when it moves; only its position
        // follows.
        if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
        return true;
    case Kind::TouchUp:
    case Kind::TouchCancel:
        if (touch.phase == TouchPhase::Began) return false; // let "began" have its frame
        // A cancel made by releaseAll() carries no position, so the touch keeps its last one.
        if (event.kind == Kind::TouchUp) touch.position = toPixels(event);
        touch.phase = event.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    default: return true;
    }
}

// SDL counts y downwards from the top, the result counts upwards from the bottom in drawable
// pixels. With a window of 1000x500 and a drawable of 2000x1000, the mouse at (100, 50) becomes
// (200, 900), and a finger at (0.25, 0.25) becomes (500, 750).
glm::vec2 InputState::toPixels(const Pending& event) const {
    const auto dw = static_cast<float>(m_drawableWidth);
    const auto dh = static_cast<float>(m_drawableHeight);
    if (event.normalized) return {event.x * dw, (1.0f - event.y) * dh};
    // While the window size is unknown or zero the scale is 1, which avoids dividing by zero.
    const float sx = m_windowWidth > 0 ? dw / static_cast<float>(m_windowWidth) : 1.0f;
    const float sy = m_windowHeight > 0 ? dh / static_cast<float>(m_windowHeight) : 1.0f;
    return {event.x * sx, dh - event.y * sy};
}

int InputState::findTouch(TouchSource source) const {
    for (size_t i = 0; i < m_touchSources.size(); ++i) {
        if (m_touchSources[i] == source) return static_cast<int>(i);
    }
    return -1;
}

// Skips a touch that has ended but is still listed for this frame, so late motion or a second "up"
// cannot change it.
int InputState::findActiveTouch(TouchSource source) const {
    const int index = findTouch(source);
    return index >= 0 && !isOver(m_touches[static_cast<size_t>(index)].phase) ? index : -1;
}

int InputState::lowestFreeFingerId() const {
    // Ends after at most one try more than there are touches, since each touch can take only one
    // id.
    for (int id = 0;; ++id) {
        const bool taken = std::any_of(m_touches.begin(), m_touches.end(),
                                       [id](const Touch& t) { return t.fingerId == id; });
        if (!taken) return id;
    }
}

bool InputState::getKey(KeyCode code) const {
    // The range check comes first because the code is used as an index; 0 and codes outside the
    // table answer false.
    return code > 0 && code < kKeyCodeLimit && m_held[static_cast<size_t>(code)];
}

bool InputState::getKeyDown(KeyCode code) const {
    return code > 0 && code < kKeyCodeLimit && m_down[static_cast<size_t>(code)];
}

bool InputState::getKeyUp(KeyCode code) const {
    return code > 0 && code < kKeyCodeLimit && m_up[static_cast<size_t>(code)];
}

} // namespace engine::input
