#pragma once
// Plays a seat without a human. Sits on the player's object next to its PlayerInput and presses
// the same single button a human would: it only ever writes PlayerInput::aiButtonDown, and the
// input turns that into press and release edges for the character.
//
// Enabled while the seat is computer-played. Starts thinking with every round start (or at once
// when switched on during a match) and stops, button released, at every round end and match end.
// Each AI class supplies its own thinkAgain(); this base one just presses at random.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BaseCharacter;
class CharacterMovement;
class Player;
class PlayerInput;

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

class CharacterAI : public engine::Component {
public:
    engine::Ref<Player> myPlayer;
    engine::Ref<PlayerInput> playerInput;
    // The character's, set by setup().
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Rigidbody> myBody;
    engine::Ref<CharacterMovement> myMovement;
    // Kept for templates; no AI reads it.
    bool allowInterrupt = false;

    // Binds to a freshly made character: its transform, its first body and movement component.
    virtual void setup(BaseCharacter* _character);
    virtual void startPlayingAround();
    // Stops every routine of this AI at once (nested ones too) and lets go of the button.
    virtual void stopPlayingAround();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "CharacterAI"; }

    // The first routine of a round.
    virtual engine::Routine thinkAgain();

protected:
    void setButton(bool _down);
    bool buttonDown() const;
    // The character's spin sense and stun; false without a movement component.
    bool isTurningClockwise() const;
    bool isStunned() const;
};
