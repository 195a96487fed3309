#pragma once
// The computer player every seat gets. Re-plans continuously: charge straight at the ball when
// the character is between its own goal and the ball, otherwise circle round the ball to get
// behind it. Like a person it hesitates: a short pause when it first starts, 0, 0.1 or 0.2 s
// whenever it switches tactic, and a dazed 0.5 to 3 s after each stun.
//
// All of it runs as routines on game time, so a paused match freezes the AI's thinking too.
#include "ai/CharacterAI.h"

#include <glm/vec3.hpp>

class CharacterAIMistakes : public CharacterAI {
public:
    enum class Tactics : int { Default = 0, ChargeAtBall = 1, CircleBall = 2 };

    static constexpr float STUNNED_TACTIC_PAUSE = 0.5f;

    Tactics currentTactic = Tactics::Default;
    // Facing error (degrees) within which it drives, the limit included.
    float approachAngleThreshold = 10.0f;
    // The character's position when the current plan began, on the ground.
    glm::vec3 myPosition{0.0f};
    glm::vec3 targetPosition{0.0f};
    // Which side of the ball to pass, and how far beside it to aim.
    float angleForNormalPreferred = 90.0f;
    float sideStepLengthPreferred = 2.0f;

    void startPlayingAround() override;
    void stopPlayingAround() override;
    engine::Routine thinkAgain() override;

    // The character was stunned (pushes do not count): dazed for a random while.
    void checkStun();
    // Button up (the character spins in place) for `_wait` seconds, then plans again.
    engine::Routine stunThinking(float _wait);
    // A new passing side and side-step length.
    void randomize();
    // One plan, then the next one a frame later, for as long as the AI plays.
    engine::Routine decisionLoop();
    // A change of tactic costs a moment's hesitation; keeping the tactic costs nothing.
    engine::Routine setTactic(Tactics _tactic);
    // One steering decision towards targetPosition: drive, release, or tap.
    engine::Routine travel();
    // True when `_thresholdPercentage` >= a random number in [0, 100].
    static bool randomRoll(float _thresholdPercentage);

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "CharacterAIMistakes"; }

private:
    // What travel still has to do after its first decision: nothing, let go of a tap next
    // frame, or tap (press, release) after the release it just made.
    enum class Steering { Done, ReleaseTap, TapAfterRelease };
    // travel's decision, with the button write it makes at once.
    Steering steer();
    engine::Routine finishSteering(Steering _steering);
};
