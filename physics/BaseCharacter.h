#pragma once
// The root of a character's object: bound to a Player, it forwards the seat's button edges to
// the movement component, stands the character on its spawn point, and plays the appear,
// disappear and computer-takes-over effects. The player that made it owns it.
//
// A character stands still (its components disabled) until its first round starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class CharacterMovement;
class CharacterOutfit;
class Player;
class PlayerInput;
class Team;

class BaseCharacter : public engine::Component {
public:
    static constexpr const char* APPEAR_EFFECT = "ParticleEffects/PlayerAppear";
    static constexpr const char* DISAPPEAR_EFFECT = "ParticleEffects/PlayerDisappear";
    static constexpr const char* AI_TOGGLE_EFFECT = "ParticleEffects/PlayerAIToggle";

    // The owning player's input, bound by setUp.
    engine::Ref<PlayerInput> input;
    // Template references.
    engine::Ref<CharacterMovement> movement;
    engine::Ref<CharacterOutfit> outfit;

    Player* player() const;

    // Binds the character to a player (_team is not used).
    virtual void setUp(Player* _player, Team* _team);
    // The player's computer-control flag changed: dresses again, and greets a computer player.
    void reSetup();
    // Plays the disappear effect and removes the character's object.
    void destroy();
    // A copy of the template at _effect on the character's position, unrotated and unparented.
    void spawnEffect(const std::string& _effect);
    virtual void resetPosition();
    virtual void onButtonPressed();
    virtual void onButtonReleased();
    // Switches this component and the movement on; Deactivate switches the movement off only.
    void Activate();
    void Deactivate();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "BaseCharacter"; }

private:
    void unbindInput();
    void dress();

    engine::Ref<Player> m_player;
};
