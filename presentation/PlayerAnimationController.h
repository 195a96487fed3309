#pragma once
// Drives a character's animator: the running waddle while the button is held, the push and stun
// reactions on layer 1 (full weight at the hit, fading out), fresh celebration clips drawn
// before every round, and the goal reactions (the scorer dances, the team mate cheers, an own
// goal fails).
#include "match/TeamID.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

class BaseCharacter;
class CharacterMovement;
namespace engine {
class Animator;
}

class PlayerAnimationController : public engine::Component {
public:
    static constexpr int PUSH_LAYER = 1;
    static constexpr float PUSH_BLEND_DURATION = 0.6f;
    static constexpr float MIN_STUN_BLEND_DURATION = 0.3f;

    bool running = false;
    // Default: the animator on this object, else the first one below it.
    engine::Ref<engine::Animator> animator;
    engine::Ref<CharacterMovement> movement;
    float targetWeight = 1.0f;
    float currentWeight = 0.0f;
    int prevDir = 0;
    int moveDirHash = 0;
    int runningHash = 0;
    int celebrateSelfHash = 0;
    int celebrateTeamHash = 0;
    int celebrateTrigger = 0;
    float blendDuration = PUSH_BLEND_DURATION;
    float blendElapsed = 0.0f;
    bool blending = false;
    engine::Ref<BaseCharacter> character;
    // The animator's own graph, under each round's clip overrides.
    std::shared_ptr<const engine::AnimatorController> myController;

    void onPreRound();
    void endCelebration();
    void onGoal(TeamID _team);
    void onPush();
    void onStun();

    void awake() override;
    void onDestroy() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PlayerAnimationController"; }

private:
    void startBlend(float _duration);
    void setPushLayerWeight(float _weight);
    bool isLastKicker() const;
    const std::shared_ptr<const engine::AnimatorController>& baseController();
};
