/*
 * Turns match events and movement state into animator parameters, layer weights and clip
 * overrides. awake() finds the animator, character and movement, subscribes the handlers and
 * hashes the parameter names the handlers use later. Push and stun handlers raise the reaction
 * layer to full weight and start a timer, and update() then fades that layer out on game time.
 * Goal handlers set the celebration flags, which stay set until the celebration ends or the next
 * round is prepared. Preparing a round also resets all of this state and draws new clips.
 */
#include "presentation/PlayerAnimationController.h"

#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "match/Player.h"
#include "match/Team.h"
#include "physics/BaseCharacter.h"
#include "physics/CharacterMovement.h"
#include "physics/PhysicsSettings.h"
#include "presentation/ReplacementClips.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

BB_REGISTER_COMPONENT(PlayerAnimationController)

void PlayerAnimationController::awake() {
    // Each reference is searched for only when it is not already set, so a value filled in
    // beforehand wins over the search.
    if (!animator) {
        animator = gameObject().getComponentInChildren<engine::Animator>(true);
    }
    if (!character) {
        character = gameObject().getComponentInParent<BaseCharacter>(true);
    }
    if (!movement) {
        movement = gameObject().getComponentInParent<CharacterMovement>(true);
    }
    // These events are static and outlive this component, so every add here needs its matching
    // remove in onDestroy().
    GameController::preRoundEvent.add(this, &PlayerAnimationController::onPreRound);
    GameController::postRoundEndCelebrationEvent.add(this, &PlayerAnimationController::endCelebration);
    GoalTracker::goalTriggered.add(this, &PlayerAnimationController::onGoal);
    if (CharacterMovement* m = movement.get()) {
        m->pushEvent.add(this, &PlayerAnimationController::onPush);
        m->stunnedEvent.add(this, &PlayerAnimationController::onStun);
    }
    moveDirHash = engine::Animator::stringToHash("PushDirection");
    runningHash = engine::Animator::stringToHash("Running");
    celebrateSelfHash = engine::Animator::stringToHash("CelebrateSelf");
    celebrateTeamHash = engine::Animator::stringToHash("CelebrateTeam");
    celebrateTrigger = engine::Animator::stringToHash("Celebrate");
    // Called for its side effect: it stores the animator's graph now, before onPreRound() puts
    // overrides on it.
    baseController();
}

void PlayerAnimationController::onDestroy() {
    GameController::preRoundEvent.remove(this, &PlayerAnimationController::onPreRound);
    GameController::postRoundEndCelebrationEvent.remove(this, &PlayerAnimationController::endCelebration);
    GoalTracker::goalTriggered.remove(this, &PlayerAnimationController::onGoal);
    if (CharacterMovement* m = movement.get()) {
        m->pushEvent.remove(this, &PlayerAnimationController::onPush);
        m->stunnedEvent.remove(this, &PlayerAnimationController::onStun);
    }
}

// Finds the graph on first use and keeps it: the controller the animator already has, or else one
// loaded by the animator's controller name. The result stays null while there is no animator, and
// a later call then tries again.
const std::shared_ptr<const engine::AnimatorController>& PlayerAnimationController::baseController() {
    if (!myController) {
        if (engine::Animator* a = animator.get()) {
            myController = a->controller() ? a->controller() : engine::AnimatorController::load(a->controllerName);
        }
    }
    return myController;
}

void PlayerAnimationController::update() {
    engine::Animator* a = animator.get();
    const CharacterMovement* m = movement.get();
    if (!a) {
        return;
    }
    // The animator is written only when the button state changes, not on every frame.
    if (m && m->buttonDown != running) {
        running = m->buttonDown;
        a->setBool(runningHash, running);
    }
    if (blending) {
        blendElapsed += engine::Time::deltaTime();
        // With a targetWeight of 1 and a duration of 0.6 s, 0.15 s after the hit the share is 0.25
        // and the weight 0.75. A zero duration counts as finished at once, which also avoids
        // dividing by zero.
        const float share = blendDuration > 0.0f ? blendElapsed / blendDuration : 1.0f;
        setPushLayerWeight(engine::lerpClamped(targetWeight, 0.0f, share));
        // The share is clamped, so the weight is already zero when this ends the fade.
        if (blendElapsed > blendDuration) {
            blending = false;
        }
    }
}

void PlayerAnimationController::setPushLayerWeight(float _weight) {
    currentWeight = _weight;
    if (engine::Animator* a = animator.get()) {
        a->setLayerWeight(PUSH_LAYER, _weight);
    }
}

void PlayerAnimationController::startBlend(float _duration) {
    blendDuration = _duration;
    blendElapsed = 0.0f;
    blending = true;
}

void PlayerAnimationController::onPush() {
    engine::Animator* a = animator.get();
    const CharacterMovement* m = movement.get();
    if (!a || !m) {
        return;
    }
    a->setInteger(moveDirHash, m->stunDirection);
    // Full weight applies at once, before the next update(). The fade then runs from targetWeight,
    // not from currentWeight. A second push during a fade starts it afresh.
    setPushLayerWeight(1.0f);
    startBlend(PUSH_BLEND_DURATION);
}

void PlayerAnimationController::onStun() {
    engine::Animator* a = animator.get();
    const CharacterMovement* m = movement.get();
    if (!a || !m) {
        return;
    }
    setPushLayerWeight(1.0f);
    prevDir = m->stunDirection;
    a->setInteger(moveDirHash, prevDir);
    // A stun lasting longer keeps its reaction up longer; a pushed code keeps the last length.
    startBlend(prevDir != -1 ? std::max(MIN_STUN_BLEND_DURATION, m->stunLeft) : blendDuration);
}

void PlayerAnimationController::onPreRound() {
    engine::Animator* a = animator.get();
    if (!a) {
        return;
    }
    // When the animator sits on this very object, the reset is skipped, since it would move this
    // object itself and not just a model below it.
    if (&a->gameObject() != &gameObject()) {
        // The celebration may have left the model turned or lifted.
        a->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        a->transform().setLocalPosition(glm::vec3(0.0f));
    }
    // The field and the animator flag are cleared together. If the button is still held, the next
    // update() sees a difference and switches running on again.
    running = false;
    a->setBool(runningHash, false);
    a->setBool(celebrateTeamHash, false);
    a->setBool(celebrateSelfHash, false);
    setPushLayerWeight(0.0f);
    // Without this, an unfinished fade would lift the layer weight again at the next update().
    blending = false;

    // A fresh set of celebrations on top of the animator's own graph.
    if (const auto& base = baseController()) {
        a->setController(base);
    }
    engine::ClipOverrides overrides;
    const auto fill = [&overrides](const char* slot, std::shared_ptr<const engine::AnimationClip> clip) {
        // A missing clip gets no entry at all, so the map never holds a null clip for a slot.
        if (clip) {
            overrides[slot] = std::move(clip);
        }
    };
    fill("Dance", ReplacementClips::getRandomDance());
    fill("Fail", ReplacementClips::getRandomFail());
    fill("Team", ReplacementClips::getRandomTeamCelebration());
    a->setOverrides(std::move(overrides));
    // Written again after the controller and overrides are set, so the layer ends at zero whatever
    // those calls did to it.
    setPushLayerWeight(0.0f);
}

// Compares transforms by address, so it is true only if the last kicked reference is this
// character's own transform. A missing character or kicker gives false.
bool PlayerAnimationController::isLastKicker() const {
    const BaseCharacter* c = character.get();
    const engine::Transform* kicker = GoalTracker::lastKicked.get();
    return c && kicker && kicker == &c->transform();
}

void PlayerAnimationController::onGoal(TeamID _team) {
    if (PhysicsSettings::useGoalAnimations != BooleanAsEnum::True) {
        return;
    }
    engine::Animator* a = animator.get();
    const BaseCharacter* c = character.get();
    const Player* p = c ? c->player() : nullptr;
    if (!a || !p || !p->myTeam()) {
        return;
    }
    // Players of the team named by the event get one flag plus the trigger: the last kicker the
    // self flag, the others the team flag. On the other side only the last kicker reacts, with the
    // trigger alone and neither flag set here.
    if (p->myTeam()->id() == _team) {
        a->setBool(isLastKicker() ? celebrateSelfHash : celebrateTeamHash, true);
        a->setTrigger(celebrateTrigger);
    } else if (isLastKicker()) {
        a->setTrigger(celebrateTrigger); // an own goal
    }
}

// Clears the two flags only; the trigger and the push layer are left alone.
void PlayerAnimationController::endCelebration() {
    if (engine::Animator* a = animator.get()) {
        a->setBool(celebrateTeamHash, false);
        a->setBool(celebrateSelfHash, false);
    }
}

void PlayerAnimationController::describe(engine::FieldVisitor& f) {
    f.field("animator", animator);
    f.field("movement", movement);
    f.field("character", character);
    f.field("targetWeight", targetWeight);
}
