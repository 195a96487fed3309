/*
 * Chooses between charging and circling the ball, then steers there with the single button, adding
 * random pauses on the way. A start runs thinkAgain's short pause and then decisionLoop, where
 * each pass stores myPosition and targetPosition, lets steer() write the button and runs
 * finishSteering when a tap must be completed. A stun cuts this chain off and puts stunThinking in
 * its place, which later starts a new decisionLoop. These routines write the same button, so a new
 * chain must stop the old one first.
 */
#include "ai/CharacterAIMistakes.h"

#include "ai/AISteering.h"
#include "ai/SharedAISensor.h"
#include "match/Player.h"
#include "match/Team.h"
#include "physics/CharacterMovement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

BB_REGISTER_COMPONENT(CharacterAIMistakes)

namespace {
float percent() { return engine::Random::range(0.0f, 100.0f); }
} // namespace

void CharacterAIMistakes::describe(engine::FieldVisitor& f) {
    CharacterAI::describe(f);
    f.field("approachAngleThreshold", approachAngleThreshold);
    f.field("angleForNormalPreferred", angleForNormalPreferred);
    f.field("sideStepLengthPreferred", sideStepLengthPreferred);
}

void CharacterAIMistakes::startPlayingAround() {
    stopAllRoutines();
    startRoutine(thinkAgain());
    // Stuns are heard only if setup() has already bound a movement component.
    if (CharacterMovement* movement = myMovement.get()) {
        movement->stunnedEvent.add(this, &CharacterAIMistakes::checkStun);
    }
}

void CharacterAIMistakes::stopPlayingAround() {
    CharacterAI::stopPlayingAround();
    if (CharacterMovement* movement = myMovement.get()) {
        movement->stunnedEvent.remove(this, &CharacterAIMistakes::checkStun);
    }
}

engine::Routine CharacterAIMistakes::thinkAgain() {
    static constexpr float FIRST_PAUSES[] = {0.1f, 0.2f, 0.25f};
    const int pick = engine::Random::range(0, 3);
    co_await engine::wait::seconds(FIRST_PAUSES[pick]);
    // The loop is started as a routine of its own, so this one ends here.
    startRoutine(decisionLoop());
}

engine::Routine CharacterAIMistakes::decisionLoop() {
    // Each pass is one plan; looping in place plays exactly like starting a fresh routine per
    // plan, without making one every frame.
    for (;;) {
        // Body, ball and player are looked up again on each pass, since they may have gone while
        // the routine was waiting.
        const engine::Rigidbody* body = myBody.get();
        const glm::vec3 ballPosition = AISteering::flat(SharedAISensor::getBallPosition());
        myPosition = AISteering::flat(body ? body->position() : glm::vec3(0.0f));
        const Player* player = myPlayer.get();
        // Without a team the character plans like blue, because the side test singles out red
        // only.
        const TeamID team = player && player->myTeam() ? player->myTeam()->id() : TeamID::none;
        const bool charge = AISteering::amSafelyBetweenMyGoalAndBall(team, myPosition, ballPosition);
        const Tactics tactic = charge ? Tactics::ChargeAtBall : Tactics::CircleBall;

        // currentTactic begins as Default, which is not a choice here, so the first plan counts as
        // a change and rolls a passing side.
        if (tactic != currentTactic) {
            co_await setTactic(tactic); // keeping the tactic ends at once: no need to run it
        }
        // After a hesitation this still uses the positions read at the top of the pass; the next
        // pass reads new ones.
        targetPosition = charge ? ballPosition
                                : AISteering::circlingTarget(myPosition, ballPosition, angleForNormalPreferred,
                                                             sideStepLengthPreferred);
        // travel() inline: most frames need no follow-up, and then no nested routine is made.
        if (const Steering steering = steer(); steering != Steering::Done) {
            co_await finishSteering(steering);
        }
        // A pass with no change of tactic and no tap has not waited yet, so without this line the
        // loop would never yield.
        co_await engine::wait::nextFrame();
    }
}

engine::Routine CharacterAIMistakes::setTactic(Tactics _tactic) {
    if (_tactic == currentTactic) {
        co_return;
    }
    // Set before any wait: if a stun stops this routine during its pause, the next loop already
    // finds the tactic current and does not hesitate for it again.
    currentTactic = _tactic;
    randomize();
    if (isStunned()) {
        co_await engine::wait::seconds(STUNNED_TACTIC_PAUSE);
        co_return;
    }
    // One roll covers three outcomes: below 40 waits 0.2 s, from 40 to below 80 waits 0.1 s, and
    // the rest go on at once. A roll of 65 waits 0.1 s.
    const float r = percent();
    if (r < 40.0f) {
        co_await engine::wait::seconds(0.2f);
    } else if (r < 80.0f) {
        co_await engine::wait::seconds(0.1f);
    }
}

void CharacterAIMistakes::randomize() {
    // Both values restart from these defaults, so a preference set from outside lasts only until
    // the next change of tactic.
    angleForNormalPreferred = 90.0f;
    sideStepLengthPreferred = 2.0f;
    if (percent() <= 50.0f) {
        angleForNormalPreferred = -90.0f;
    }
    // A second, separate roll, so the wider step can come with either side.
    if (percent() <= 20.0f) {
        sideStepLengthPreferred = 3.0f;
    }
}

engine::Routine CharacterAIMistakes::travel() {
    const Steering steering = steer();
    if (steering != Steering::Done) {
        co_await finishSteering(steering);
    }
}

CharacterAIMistakes::Steering CharacterAIMistakes::steer() {
    const engine::Rigidbody* body = myBody.get();
    const engine::Transform* me = myTransform.get();
    if (!body || !me) {
        return Steering::Done;
    }
    const float deltaAngle = AISteering::facingError(body->rotation(), myPosition, targetPosition);
    if (AISteering::withinInclusive(deltaAngle, approachAngleThreshold)) {
        setButton(true);
        return Steering::Done;
    }
    // In the character's own space positive x is to its right, so a target at x = 2 calls for a
    // clockwise turn.
    const glm::vec3 inverseTargetPosition = me->inverseTransformPoint(targetPosition);
    const bool needToTurnClockWise = inverseTargetPosition.x > 0.0f;
    const bool turningClockwise = isTurningClockwise();
    const bool isNextRotationClockwise = !turningClockwise;

    if (buttonDown()) {
        // Driving: let go, which reverses the spin; tap once more if that sense is wrong.
        setButton(false);
        // Spinning clockwise before the release means anticlockwise after it: that suits a target
        // on the left, while one on the right needs the extra tap.
        return needToTurnClockWise == isNextRotationClockwise ? Steering::Done : Steering::TapAfterRelease;
    }
    // Spinning: keep at it if the sense is right, else one tap reverses it.
    if (needToTurnClockWise == turningClockwise) {
        return Steering::Done;
    }
    // This is only the press; the spin reverses when finishSteering lets go a frame later.
    setButton(true);
    return Steering::ReleaseTap;
}

engine::Routine CharacterAIMistakes::finishSteering(Steering _steering) {
    // This case spends two frames, pressing in the first and releasing in the second; ReleaseTap
    // has only the release left.
    if (_steering == Steering::TapAfterRelease) {
        co_await engine::wait::nextFrame();
        setButton(true);
    }
    co_await engine::wait::nextFrame();
    setButton(false);
}

void CharacterAIMistakes::checkStun() {
    // The roll picks the daze: below 10 gives 2 s, below 25 gives 1 s, below 50 gives 0.5 s, and
    // 50 or more keeps the 3 s started first. A roll of 30 gives 0.5 s. Each replacement stops the
    // earlier routine, so only one of them goes on to start a decisionLoop.
    const float r = percent();
    stopAllRoutines();
    startRoutine(stunThinking(3.0f));
    if (r < 10.0f) {
        stopAllRoutines();
        startRoutine(stunThinking(2.0f));
    } else if (r < 25.0f) {
        stopAllRoutines();
        startRoutine(stunThinking(1.0f));
    } else if (r < 50.0f) {
        stopAllRoutines();
        startRoutine(stunThinking(0.5f));
    }
}

engine::Routine CharacterAIMistakes::stunThinking(float _wait) {
    setButton(false);
    co_await engine::wait::seconds(_wait);
    startRoutine(decisionLoop());
}

bool CharacterAIMistakes::randomRoll(float _thresholdPercentage) { return _thresholdPercentage >= percent(); }
