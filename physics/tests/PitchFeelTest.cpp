// Whole computer matches on the real pitch, watched frame by frame: the ball must not settle in
// a corner and the characters must stay on the floor.
#include "engine/core/tests/CaseFolder.h"
#include "scripted/MatchSimulator.h"
#include "scripted/tests/SimulatedRun.h"
#include "app/AppReset.h"
#include "app/GameBoot.h"
#include "match/Player.h"
#include "match/tests/MatchWorld.h"
#include "physics/BaseCharacter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

namespace {

class PitchFeel : public SimulationTest {};

// The pitch's corners, where the side boards meet the end boards.
constexpr float CORNER_X = 10.0f;
constexpr float CORNER_Z = 6.0f;

} // namespace

TEST_F(PitchFeel, BallRollsOutOfTheCorners) {
    SimulationOptions options;
    options.seed = 3;
    options.goalLimit = 5;
    options.matches = 3;
    options.maxMatchSeconds = 900.0;

    int frame = 0;
    int inCornerSince = -1;
    int longestCornerFrames = 0;
    simulate(options, 60 * 60 * 40, [&] {
        ++frame;
        if (const engine::Transform* ball = PhysicsBall::InstanceTransform()) {
            const glm::vec3 p = ball->position();
            const bool inCorner = std::abs(p.x) > CORNER_X - 2.0f && std::abs(p.z) > CORNER_Z - 2.0f;
            if (!inCorner) {
                inCornerSince = -1;
            } else if (inCornerSince < 0) {
                inCornerSince = frame;
            } else {
                longestCornerFrames = std::max(longestCornerFrames, frame - inCornerSince);
            }
        } else {
            inCornerSince = -1;
        }
    });
    std::printf("longest stay of the ball in a corner: %.1f s\n", static_cast<double>(longestCornerFrames) / 60.0);
    // Square corners held the ball for minutes while the characters pressed it in; the bevels
    // roll it back out.
    EXPECT_LT(longestCornerFrames, 20 * 60) << "the ball settled in a corner";
}

TEST_F(PitchFeel, CharactersStayOnTheFloor) {
    SimulationOptions options;
    options.seed = 7;
    options.goalLimit = 5;
    options.matches = 3;
    options.maxMatchSeconds = 900.0;

    float highest = 0.0f;
    simulate(options, 60 * 60 * 40, [&] {
        for (const BaseCharacter* c : engine::findObjectsOfType<BaseCharacter>()) {
            highest = std::max(highest, c->transform().position().y);
        }
    });
    std::printf("highest character root: %.2f\n", static_cast<double>(highest));
    // A body that bulged out below its middle let the ball and other characters wedge under it
    // and lift it more than a metre; vertical sides keep every push level.
    EXPECT_LT(highest, 0.3f) << "a character rode up on the ball or on another character";
}
