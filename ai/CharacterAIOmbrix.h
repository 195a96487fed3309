#pragma once
// A plainer computer player on the same one-button model: the same rule for charging the ball
// or aiming beside it, but no tactics, no hesitation and no reaction to stuns, and it steers
// passively: while spinning it never taps to reverse, it waits for the spin to bring the target
// round. Nothing adds it by itself; a player template may carry it instead of the main AI.
#include "ai/CharacterAI.h"

#include <glm/vec3.hpp>

class CharacterAIOmbrix : public CharacterAI {
public:
    static constexpr float SIDE_ANGLE = 90.0f;
    static constexpr float SIDE_STEP = 2.0f;

    // Facing error (degrees) below which it drives; the limit itself does not count.
    float approachAngleThreshold = 10.0f;
    glm::vec3 myPosition{0.0f};
    glm::vec3 targetPosition{0.0f};

    // One plan each frame, decided at the end of the frame.
    engine::Routine thinkAgain() override;
    // One steering decision towards targetPosition.
    engine::Routine travel();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "CharacterAIOmbrix"; }

private:
    // travel's decision with its button write; true when a tap must follow the release.
    bool steer();
    engine::Routine tapAfterRelease();
};
