/*
 * Steers a seat towards the ball, or a point beside it, by planning again on each pass of a single
 * loop. The base class starts thinkAgain, which stores myPosition and targetPosition for steer()
 * to read; steer() writes the button and reports whether the spin will come out wrong. If so,
 * tapAfterRelease takes two more frames before the next plan.
 */
#include "ai/CharacterAIOmbrix.h"

#include "ai/AISteering.h"
#include "ai/SharedAISensor.h"
#include "match/Player.h"
#include "match/Team.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

BB_REGISTER_COMPONENT(CharacterAIOmbrix)

void CharacterAIOmbrix::describe(engine::FieldVisitor& f) {
    CharacterAI::describe(f);
    f.field("approachAngleThreshold", approachAngleThreshold);
}

engine::Routine CharacterAIOmbrix::thinkAgain() {
    // One plan per pass; looping in place plays like a fresh routine per plan.
    for (;;) {
        const engine::Rigidbody* body = myBody.get();
        const glm::vec3 ballPosition = AISteering::flat(SharedAISensor::getBallPosition());
        // With no body the plan is made from the origin, but steer() then returns without touching
        // the button.
        myPosition = AISteering::flat(body ? body->position() : glm::vec3(0.0f));
        const Player* player = myPlayer.get();
        const TeamID team = player && player->myTeam() ? player->myTeam()->id() : TeamID::none;

        if (AISteering::amSafelyBetweenMyGoalAndBall(team, myPosition, ballPosition)) {
            targetPosition = ballPosition;
        } else {
            targetPosition = AISteering::circlingTarget(myPosition, ballPosition, SIDE_ANGLE, SIDE_STEP);
        }
        // travel() inline: most frames need no tap, and then no nested routine is made.
        if (steer()) {
            co_await tapAfterRelease();
        }
        // Each pass has to wait here, as one without a tap would otherwise loop without yielding.
        co_await engine::wait::endOfFrame();
    }
}

engine::Routine CharacterAIOmbrix::travel() {
    if (steer()) {
        co_await tapAfterRelease();
    }
}

bool CharacterAIOmbrix::steer() {
    const engine::Rigidbody* body = myBody.get();
    const engine::Transform* me = myTransform.get();
    if (!body || !me) {
        return false;
    }
    const float deltaAngle = AISteering::facingError(body->rotation(), myPosition, targetPosition);
    if (AISteering::withinStrict(deltaAngle, approachAngleThreshold)) {
        setButton(true);
        return false;
    }
    if (!buttonDown()) {
        return false; // spinning: wait for the target to come round
    }
    const glm::vec3 inverseTargetPosition = me->inverseTransformPoint(targetPosition);
    const bool needToTurnClockWise = inverseTargetPosition.x > 0.0f;
    const bool isNextRotationClockwise = !isTurningClockwise();
    setButton(false);
    // Letting go reverses the spin: if it was clockwise and the target lies to the right, the
    // coming sense is wrong and the result is true.
    return needToTurnClockWise != isNextRotationClockwise;
}

// Must follow the release made in steer(). That release and this tap's reverse the spin twice, for
// example clockwise, anticlockwise, clockwise, so the character ends up turning towards the
// target.
engine::Routine CharacterAIOmbrix::tapAfterRelease() {
    co_await engine::wait::nextFrame();
    setButton(true);
    co_await engine::wait::nextFrame();
    setButton(false);
}
