/*
 * Polls the back input once per frame and gives an accepted press to exactly one receiver: the
 * newest callback on a shared stack, or the event bus when the stack is empty. Dialogs push and
 * pop through static functions, so the stack works even before a component exists. Each press
 * starts a rest period during which update reads no input.
 */
#include "app/BackStack.h"

#include "app/EventManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"

BB_REGISTER_COMPONENT(BackStack)

namespace {
using engine::input::Input;

bool anyPadButtonDown(int _button) {
    return Input::getKeyDown(engine::input::anyPadButtonCode(_button));
}
} // namespace

void BackStack::addCallback(std::function<void()> _callback) {
    if (!_callback) {
        return;
    }
    // The stack may be needed before awake has run; awake then keeps what was pushed here.
    if (!s_callbackStack) {
        s_callbackStack.emplace();
        s_callbackStack->reserve(3);
    }
    s_callbackStack->push_back(std::move(_callback));
}

void BackStack::cancelCurrentCallback() {
    if (s_callbackStack && !s_callbackStack->empty()) {
        s_callbackStack->pop_back();
    }
}

void BackStack::clearAllCallbacks() {
    if (s_callbackStack) {
        s_callbackStack->clear();
    }
}

int BackStack::callbackCount() {
    return s_callbackStack ? static_cast<int>(s_callbackStack->size()) : 0;
}

void BackStack::activateForcedCooldown() {
    if (BackStack* stack = myInstance()) {
        stack->forceCooldown();
    }
}

void BackStack::forceCooldown() {
    m_cooldownRemaining = TAP_COOLDOWN;
    m_coolingDown = true;
}

bool BackStack::backPressedThisFrame() {
    if (Input::backKeyDown() || anyPadButtonDown(engine::input::PadButton::Back)) {
        return true;
    }
    // With no element open, B is not a back press and remains free for play.
    return callbackCount() > 0 && anyPadButtonDown(engine::input::PadButton::B);
}

void BackStack::resetForNewRun() {
    s_myInstance.reset();
    s_callbackStack.reset();
    onPressEvent.clear();
    outOfCallbacksEvent.clear();
}

void BackStack::awake() {
    if (!s_myInstance) {
        s_myInstance = this;
    }
    if (!s_callbackStack) {
        s_callbackStack.emplace();
        s_callbackStack->reserve(3);
    }
}

void BackStack::update() {
    if (m_coolingDown) {
        // The press frame itself does not count; real time, so a paused match cools down too.
        if (m_cooldownRemaining > 0.0f) {
            m_cooldownRemaining -= engine::Time::unscaledDeltaTime();
        }
        if (m_cooldownRemaining <= 0.0f) {
            m_coolingDown = false;
        }
        // The frame that ends the rest reads no input either. With frames of 0.125 s, a rest of
        // 0.5 s reaches zero on the fourth frame after the press, and the fifth is the first to
        // accept another.
        return;
    }
    if (backPressedThisFrame()) {
        handlePress();
    }
}

void BackStack::handlePress() {
    forceCooldown();
    onPressEvent.raise();
    // Counted after onPressEvent, so a listener that pushes or pops a callback changes who
    // receives this press.
    if (callbackCount() > 0) {
        // A copy: the callback usually closes its element, which pops it.
        const std::function<void()> top = s_callbackStack->back();
        top();
        return;
    }
    EventManager::TriggerEvent(VelkorEvent::Back);
    outOfCallbacksEvent.raise();
}

void BackStack::onDestroy() {
    // A second BackStack never became the instance, so its end must not discard the callbacks in
    // use.
    if (s_myInstance == this) {
        s_myInstance.reset();
        s_callbackStack.reset();
    }
}
