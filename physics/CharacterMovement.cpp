/*
 * Keeps the state of the one-button control: button, turning direction and stun countdown. Button
 * calls and hits change the state, update() runs the stun down, and events tell listeners when a
 * push or stun begins and ends. Each round starts with resetMovement(), which the static pre-round
 * event calls, so the subscription made in awake() must be removed in onDestroy().
 */
#include "physics/CharacterMovement.h"

#include "match/GameController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

BB_REGISTER_COMPONENT(CharacterMovement)

void CharacterMovement::describe(engine::FieldVisitor& f) {
    f.field("minStunTime", minStunTime);
    f.field("maxStunTime", maxStunTime);
}

void CharacterMovement::awake() {
    // Through the member pointer the most derived resetMovement runs.
    GameController::preRoundEvent.add(this, &CharacterMovement::resetMovement);
}

void CharacterMovement::onDestroy() { GameController::preRoundEvent.remove(this, &CharacterMovement::resetMovement); }

void CharacterMovement::setTurningClockwise(bool _clockwise) {
    isTurningClockwise = _clockwise;
    dirMultiplier = _clockwise ? 1.0f : -1.0f;
}

void CharacterMovement::resetMovement() {
    m_isStunned = false;
    stunEndEvent.raise();
    const glm::vec3 p = transform().position();
    // Zero counts as positive. A spawn at x 3, z 4 turns counter-clockwise, its mirror at x -3, z
    // 4 clockwise.
    const bool sameSign = (p.x >= 0.0f && p.z >= 0.0f) || (p.x < 0.0f && p.z < 0.0f);
    setTurningClockwise(!sameSign);
}

void CharacterMovement::buttonPressed() { buttonDown = true; }

void CharacterMovement::buttonReleased() {
    if (!enabled()) {
        return;
    }
    buttonDown = false;
    // During a stun the button still goes up, but the direction stays.
    if (!m_isStunned) {
        setTurningClockwise(!isTurningClockwise);
    }
}

void CharacterMovement::push() {
    stunDirection = -1;
    // Replaces whatever is left of a running stun, even a longer one.
    stunLeft = minStunTime;
    m_isStunned = true;
    pushEvent.raise();
}

void CharacterMovement::stun(float _duration) {
    // With the default times a _duration of 0.5 gives 0.15 + 0.85 * 0.5 = 0.575 seconds.
    stunLeft = minStunTime + (maxStunTime - minStunTime) * std::clamp(_duration, 0.0f, 1.0f);
    m_isStunned = true;
    // Listeners run at once, so setStunPoint() must be called before stun() if they are to see the
    // new direction code.
    stunnedEvent.raise();
}

// Examples as (x, z): (1, 0) gives 1, (-1, 0) gives 2, (1, 3) gives 3 and (-1, -3) gives 0. Points
// on the diagonal go to 3 for negative x and to 0 for positive x; the origin gives 0.
int CharacterMovement::stunDirectionFor(const glm::vec3& _relativePoint) {
    // The regions are split by x = 0 and the diagonal z = x.
    const float x = _relativePoint.x;
    const float z = _relativePoint.z;
    if (x < 0.0f) {
        return z > x ? 2 : (z < x ? 0 : 3);
    }
    if (x > 0.0f) {
        return z < x ? 1 : (z > x ? 3 : 0);
    }
    return z > 0.0f ? 3 : 0;
}

void CharacterMovement::setStunPoint(const glm::vec3& _relativePoint) { stunDirection = stunDirectionFor(_relativePoint); }

void CharacterMovement::update() {
    if (!m_isStunned) {
        return;
    }
    stunLeft -= engine::Time::deltaTime();
    if (stunLeft <= 0.0f) {
        // Cleared before the event, so a listener that stuns again is not undone here.
        m_isStunned = false;
        stunEndEvent.raise();
    }
}

void CharacterMovement::onEnable() { buttonDown = false; }

void CharacterMovement::onDisable() {
    buttonDown = false;
    m_isStunned = false;
    // Nothing of the old countdown is left to resume when the component is enabled again.
    stunLeft = 0.0f;
}
