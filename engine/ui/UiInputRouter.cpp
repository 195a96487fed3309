/*
 * Turns touches, the mouse, keys and pad buttons into press, release, enter, leave, focus and drag
 * calls on the UI. process() first feeds each touch to pointer(), then ends pointers that
 * vanished, updates hover and finally handles focus and submit. Each Pointer remembers the areas
 * it pressed and the scroll view it may drag, from begin() until end(). All hit questions go to
 * the UiFrame passed in, so it has to be collected before process() runs.
 */
#include "engine/ui/UiInputRouter.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiTextField.h"

#include <SDL_gamecontroller.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using input::Input;
using input::Touch;
using input::TouchPhase;

namespace {
bool padDown(int button) { return Input::getKeyDown(input::anyPadButtonCode(button)); }
bool padUp(int button) { return Input::getKeyUp(input::anyPadButtonCode(button)); }
} // namespace

UiInputRouter::Pointer* UiInputRouter::find(int id) {
    for (Pointer& p : m_pointers) {
        // Skips finished entries, because one may stay in the list beside a new pointer with the
        // same id until process() erases it.
        if (p.id == id && !p.done) {
            return &p;
        }
    }
    return nullptr;
}

void UiInputRouter::process(UiRoot& root, const UiFrame& frame) {
    const UiCamera& camera = root.camera();
    for (Pointer& p : m_pointers) {
        // pointer() and begin() set this again for each touch still reported, so whatever stays
        // false has vanished.
        p.seen = false;
    }
    bool mouseDown = false;
    for (const Touch& t : Input::touches()) {
        mouseDown = mouseDown || t.fingerId == input::kMouseFingerId;
        pointer(frame, camera, t);
    }
    // Pointers that vanished without an end (input released everything) are let go quietly.
    for (Pointer& p : m_pointers) {
        if (!p.seen && !p.done) {
            end(p, p.last, true);
        }
    }
    std::erase_if(m_pointers, [](const Pointer& p) { return !p.seen || p.done; });
    // Hover rests while the mouse is reported as a touch, as pointer() then sends the enter and
    // leave calls.
    if (root.hover && !mouseDown) {
        hover(frame, camera, Input::mousePosition());
    }

    // Done ahead of the keys so that navigation and submit do not start from an area that has been
    // hidden or covered.
    dropInvalidFocus(frame);
    if (UiTextField::selected() != nullptr) {
        return; // typing: the keys belong to the text field
    }
    glm::vec2 dir(0.0f);
    bool submitDown = false;
    bool submitUp = false;
    if (root.keyNavigation) {
        dir.y += Input::getKeyDown(input::Key::UpArrow) ? 1.0f : 0.0f;
        dir.y -= Input::getKeyDown(input::Key::DownArrow) ? 1.0f : 0.0f;
        dir.x += Input::getKeyDown(input::Key::RightArrow) ? 1.0f : 0.0f;
        dir.x -= Input::getKeyDown(input::Key::LeftArrow) ? 1.0f : 0.0f;
        submitDown = Input::getKeyDown(input::Key::Return) || Input::getKeyDown(input::Key::KeypadEnter);
        submitUp = Input::getKeyUp(input::Key::Return) || Input::getKeyUp(input::Key::KeypadEnter);
    }
    if (root.padNavigation) {
        dir.y += padDown(SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.0f : 0.0f;
        dir.y -= padDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? 1.0f : 0.0f;
        dir.x += padDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.0f : 0.0f;
        dir.x -= padDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.0f : 0.0f;
        submitDown = submitDown || padDown(SDL_CONTROLLER_BUTTON_A);
        submitUp = submitUp || padUp(SDL_CONTROLLER_BUTTON_A);
    }
    // Moving comes before submitting, so a direction and a submit in the same frame press the
    // newly focused area.
    if (dir != glm::vec2(0.0f)) {
        navigate(frame, dir);
    }
    if (submitDown) {
        submit(frame, true);
    }
    if (submitUp) {
        submit(frame, false);
    }
}

void UiInputRouter::pointer(const UiFrame& frame, const UiCamera& camera, const Touch& touch) {
    // Everything stored in a Pointer is in UI units, so the drag threshold feels the same at any
    // screen resolution.
    const glm::vec2 at = camera.screenToUi(touch.position);
    Pointer* p = find(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
        if (p != nullptr && !p->done) {
            end(*p, p->last, true); // its end never came
            p->done = true;
        }
        // begin() appends to m_pointers, which can move its elements, so p must not be used after
        // this call.
        begin(frame, touch, at);
        return;
    }
    if (p == nullptr || p->done) {
        return; // went down before this UI was there
    }
    p->seen = true;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        end(*p, at, touch.phase == TouchPhase::Canceled);
        p->done = true;
        return;
    }
    const glm::vec2 delta = at - p->last;
    p->last = at;
    UiScrollView* scroll = p->scroll.get();
    // Without a scroll view a pointer never becomes a drag, and a press may wander any distance.
    if (scroll != nullptr && !p->dragging && glm::length(at - p->start) > kDragThreshold) {
        p->dragging = true;
        for (const Ref<UiPressArea>& r : p->pressed) {
            if (UiPressArea* a = r.get()) {
                a->pointerLeave();
                // Once the drag starts, the press is given up without a click.
                a->release(false);
            }
        }
        // Emptied so that end() does not release the same areas again.
        p->pressed.clear();
        scroll->beginDrag();
        // Passes the whole way from the start, not just the last step, so the content catches up
        // with the finger.
        scroll->drag(at - p->start);
        return;
    }
    if (p->dragging) {
        if (scroll != nullptr) {
            scroll->drag(delta);
        }
        return;
    }
    if (p->pressed.empty()) {
        return;
    }
    UiPressArea* first = p->pressed.front().get();
    const UiHit* hit = first != nullptr ? frame.find(first) : nullptr;
    // The topmost pressed area decides for all of them. One that has left the frame, or a point
    // now stopped by a blocker, counts as outside, so letting go there does not click.
    const bool inside = hit != nullptr && hit->contains(at) && !frame.targetAt(at).blocked;
    if (inside != p->inside) {
        p->inside = inside;
        for (const Ref<UiPressArea>& r : p->pressed) {
            if (UiPressArea* a = r.get()) {
                inside ? a->pointerEnter() : a->pointerLeave();
            }
        }
    }
}

void UiInputRouter::begin(const UiFrame& frame, const Touch& touch, glm::vec2 at) {
    m_focusVisible = false;
    Pointer p;
    p.id = touch.fingerId;
    p.start = at;
    p.last = at;
    p.seen = true;
    const UiPointerTarget target = frame.targetAt(at);
    if (UiTextField* typing = UiTextField::selected()) {
        // Touching the selected field's own object keeps it selected; a touch anywhere else ends
        // typing.
        const bool onIt = std::any_of(target.areas.begin(), target.areas.end(),
                                      [&](UiPressArea* a) { return &a->gameObject() == &typing->gameObject(); });
        if (!onIt) {
            typing->setSelected(false);
        }
    }
    p.scroll = target.scroll;
    for (UiPressArea* a : target.areas) {
        p.pressed.emplace_back(a);
    }
    m_pointers.push_back(p);
    // Events last: a listener may change the tree.
    for (UiPressArea* a : target.areas) {
        a->pointerEnter();
        a->press();
    }
}

void UiInputRouter::end(Pointer& p, glm::vec2 at, bool canceled) {
    (void)at;
    if (p.dragging) {
        if (UiScrollView* s = p.scroll.get()) {
            s->endDrag();
        }
    }
    const bool mouse = p.id == input::kMouseFingerId;
    const bool click = !canceled && p.inside && !p.dragging;
    // Works on a copy and clears the list first, so a listener that leads back to this pointer
    // finds nothing left to release.
    const auto pressed = p.pressed;
    p.pressed.clear();
    for (const Ref<UiPressArea>& r : pressed) {
        if (UiPressArea* a = r.get()) {
            // A lifted finger is no longer over the area, while the mouse still is after its
            // button goes up; hover() sends the mouse's leave later.
            if (!mouse && p.inside) {
                a->pointerLeave();
            }
            // Asked again for each area, since an earlier listener may have switched it off.
            a->release(click && a->isActiveAndEnabled());
        }
    }
}

void UiInputRouter::hover(const UiFrame& frame, const UiCamera& camera, glm::vec2 mousePixels) {
    // The first call only records where the mouse is, so its starting position does not count as
    // movement.
    if (!m_mouseSeen) {
        m_mouseSeen = true;
        m_lastMouse = mousePixels;
        return;
    }
    if (mousePixels != m_lastMouse) {
        m_mouseMoved = true;
        m_lastMouse = mousePixels;
    }
    if (!m_mouseMoved) {
        return; // a mouse that never moved is not pointing at anything
    }
    // Looked up even when the mouse rests, because the UI can move or change beneath it.
    const UiPointerTarget target = frame.targetAt(camera.screenToUi(mousePixels));
    UiPressArea* now = target.areas.empty() ? nullptr : target.areas.front();
    UiPressArea* before = m_hovered.get();
    if (now == before) {
        return;
    }
    // Stored before the calls below, so listeners already see the new state.
    m_hovered = now;
    if (before != nullptr) {
        before->pointerLeave();
    }
    if (now != nullptr) {
        now->pointerEnter();
    }
}

bool UiInputRouter::isCandidate(const UiFrame& frame, const UiPressArea* area) const {
    if (area == nullptr || !area->focusable || !area->isActiveAndEnabled()) {
        return false;
    }
    const UiHit* hit = frame.find(area);
    // An area level with the blocker still qualifies; only lower keys are shut out.
    if (hit == nullptr || hit->kind != UiHit::Kind::Area || hit->key < frame.blockerKey()) {
        return false;
    }
    // An area scrolled so far that its centre is clipped away cannot take focus.
    return !hit->clip || hit->clip->contains(hit->center());
}

void UiInputRouter::dropInvalidFocus(const UiFrame& frame) {
    if (UiPressArea* f = m_focus.get(); f != nullptr && !isCandidate(frame, f)) {
        setFocus(nullptr);
    }
}

void UiInputRouter::setFocus(UiPressArea* area) {
    UiPressArea* before = m_focus.get();
    if (before == area) {
        return;
    }
    m_focus = area;
    if (before != nullptr) {
        before->setFocused(false);
    }
    if (area != nullptr) {
        area->setFocused(true);
    }
}

void UiInputRouter::navigate(const UiFrame& frame, glm::vec2 direction) {
    m_focusVisible = true;
    UiPressArea* current = m_focus.get();
    if (current == nullptr || !isCandidate(frame, current)) {
        // Nothing focused yet: the top-left-most candidate.
        UiPressArea* best = nullptr;
        glm::vec2 bestAt(0.0f);
        for (const UiHit& h : frame.hits()) {
            if (h.kind != UiHit::Kind::Area) {
                continue;
            }
            auto* a = static_cast<UiPressArea*>(h.target);
            if (!isCandidate(frame, a)) {
                continue;
            }
            const glm::vec2 c = h.center();
            // Centres within 1 unit in height count as one row, where the left one wins: (-100,
            // 200) beats (50, 200.5).
            if (best == nullptr || c.y > bestAt.y + 1.0f || (std::abs(c.y - bestAt.y) <= 1.0f && c.x < bestAt.x)) {
                best = a;
                bestAt = c;
            }
        }
        setFocus(best);
        return;
    }
    Ref<GameObject> explicitNext;
    // With two directions at once the vertical link is the one followed; the search below uses the
    // diagonal.
    if (direction.y > 0.0f) {
        explicitNext = current->selectOnUp;
    } else if (direction.y < 0.0f) {
        explicitNext = current->selectOnDown;
    } else if (direction.x > 0.0f) {
        explicitNext = current->selectOnRight;
    } else {
        explicitNext = current->selectOnLeft;
    }
    if (GameObject* o = explicitNext.get()) {
        // A link to something that cannot take focus right now is ignored, and the search by
        // position takes over.
        if (auto* a = o->getComponent<UiPressArea>(); isCandidate(frame, a)) {
            setFocus(a);
            return;
        }
    }
    const glm::vec2 dir = glm::normalize(direction);
    // find() cannot return null here, because isCandidate() has already found a hit for the
    // current area.
    const glm::vec2 from = frame.find(current)->center();
    UiPressArea* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const UiHit& h : frame.hits()) {
        if (h.kind != UiHit::Kind::Area) {
            continue;
        }
        auto* a = static_cast<UiPressArea*>(h.target);
        if (a == current || !isCandidate(frame, a)) {
            continue;
        }
        const glm::vec2 d = h.center() - from;
        const float along = glm::dot(d, dir);
        // Drops whatever lies behind or level with the current area.
        if (along <= 1.0f) {
            continue;
        }
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        if (across >= along) {
            continue; // outside the 45-degree cone of that direction
        }
        // Sideways distance costs double: an area 120 straight ahead scores 120 and beats one 80
        // ahead and 30 aside, which scores 140.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = a;
        }
    }
    // With nothing in that direction the focus stays where it is; there is no wrapping round.
    if (best != nullptr) {
        setFocus(best);
    }
}

void UiInputRouter::submit(const UiFrame& frame, bool down) {
    if (down) {
        UiPressArea* f = m_focus.get();
        if (f == nullptr || !isCandidate(frame, f)) {
            // The first submit only brings up the focus and presses nothing. The direction has no
            // effect, as navigate() picks the top-left candidate when no valid focus exists.
            navigate(frame, {0.0f, 1.0f});
            return;
        }
        m_focusVisible = true;
        m_keyPressed = f;
        f->press();
        return;
    }
    if (UiPressArea* pressed = m_keyPressed.get()) {
        m_keyPressed = nullptr;
        // Clicks only if the focus is still on the area that was pressed; moving away with the key
        // held turns the release into a cancel.
        pressed->release(pressed == m_focus.get() && pressed->isActiveAndEnabled());
    }
}

void UiInputRouter::releaseAll() {
    for (Pointer& p : m_pointers) {
        // Ending as canceled stops drags and releases areas without clicking.
        end(p, p.last, true);
    }
    m_pointers.clear();
    if (UiPressArea* k = m_keyPressed.get()) {
        m_keyPressed = nullptr;
        k->release(false);
    }
    setFocus(nullptr);
    if (UiPressArea* h = m_hovered.get()) {
        m_hovered = nullptr;
        h->pointerLeave();
    }
}

} // namespace engine
