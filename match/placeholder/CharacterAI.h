#pragma once
// STAND-IN until the AI lands (ai/CharacterAI.h and ai/CharacterAIMistakes.h replace this file;
// delete it then and point the includes in match/ at the real headers). Binds to the seat's input
// and, while enabled during play, holds the button for a second, then lets go for a second, so
// an AI seat visibly does something in a quick match.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BaseCharacter;
class Player;
class PlayerInput;

class CharacterAI : public engine::Component {
public:
    engine::Ref<Player> myPlayer;
    engine::Ref<PlayerInput> playerInput;

    virtual void setup(BaseCharacter* _character);
    virtual void startPlayingAround();
    virtual void stopPlayingAround();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    std::string_view typeName() const override { return "CharacterAI"; }

protected:
    virtual engine::Routine thinkAgain();
    engine::Ref<BaseCharacter> m_character;
};

// The AI every seat gets; the stand-in plays like its base.
class CharacterAIMistakes : public CharacterAI {
public:
    std::string_view typeName() const override { return "CharacterAIMistakes"; }
};
