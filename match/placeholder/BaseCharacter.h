#pragma once
// STAND-IN until the characters land (physics/BaseCharacter.h replaces this file; delete it then
// and point the includes in match/ at the real header). Same names and calls as the real root
// component of a character, doing only what the match flow needs: bind to a player, forward the
// button, stand on the spawn point, switch on and off.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

class Player;
class PlayerInput;
class Team;

class BaseCharacter : public engine::Component {
public:
    engine::Ref<PlayerInput> input;

    Player* player() const;

    virtual void setUp(Player* _player, Team* _team);
    void reSetup();
    // Removes the character's object (at the end of the frame).
    void destroy();
    void spawnEffect(const std::string& _effect);
    virtual void resetPosition();
    virtual void onButtonPressed();
    virtual void onButtonReleased();
    void Activate();
    void Deactivate();

    // What the button does on the stand-in body (the real character drives and spins).
    bool buttonDown() const { return m_buttonDown; }

    void awake() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "BaseCharacter"; }

private:
    void unbindInput();

    engine::Ref<Player> m_player;
    bool m_buttonDown = false;
};
