#pragma once
// One seat of the match: owns the seat's one-button input, the spawned character and the
// character's AI, and follows the match through the GameController's events.
//
// Lives from joining the seat to leaving it; its character lives from the match start (or the
// join, in the menus) to the match end.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

class BaseCharacter;
class CharacterAI;
class PlayerInput;
class Team;

class Player : public engine::Component {
public:
    // Raised whenever aiControlled is written.
    engine::Event<> aiControlUsageChanged;

    // Set in the template.
    engine::Ref<PlayerInput> input;
    // Set in the template or added when the character is made.
    engine::Ref<CharacterAI> characterAI;
    bool isDestroyed = false;

    int playerIndex() const { return m_playerIndex; }
    Team* myTeam() const { return m_myTeam; }
    BaseCharacter* character() const;

    bool aiControlled() const { return m_aiControlled; }
    // Stores the flag, switches the AI, then raises aiControlUsageChanged.
    void setAiControlled(bool _value);
    void enableAi(bool _isEnabled);

    void setup(int _index) { m_playerIndex = _index; }
    void setTeam(Team* _team) { m_myTeam = _team; }
    void spawnEffect(const std::string& _effect);
    // Spawns the seat's character unless it has one.
    void createCharacter();
    // Gives the input its area: the team's side when alone in the team, else the seat's quarter.
    void refresh();
    // A human took the AI seat back.
    void overrideToManualControl();
    // Removes the character, then the player's object (at the end of the frame).
    void destroy();
    // For a player that only dresses a demonstration character: it stops following the match
    // and the touch areas for good, so no match ever spawns, moves or removes anything for it.
    void keepOutOfMatches();
    bool isKeptOutOfMatches() const { return m_keptOut; }

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "Player"; }

private:
    void onGameStarted();
    void onPreRound();
    void onRoundStarted();
    void onRoundEnded();
    void onGameEnded();
    void onGamePaused();
    void onGameResumed();
    void destroyCharacter();
    // Listens for a human asking for the seat back, or stops listening.
    void watchForTakeOver(bool _watch);
    void subscribe();
    void unsubscribe();

    int m_playerIndex = 0;
    Team* m_myTeam = nullptr; // teams live for the whole run
    bool m_aiControlled = false;
    // Between round start and round end: only then does a resume hand the controls back.
    bool m_roundInPlay = false;
    // Between game start and game end: a seat handed to the AI then can be taken back at once.
    bool m_inMatch = false;
    bool m_keptOut = false;
    engine::Ref<BaseCharacter> m_character;
};
