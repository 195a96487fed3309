// The match screen's HUD in the booted game, headless on the simulated clock: the team scores
// slam in a second after a goal, with sparks where the camera shows the score.
#include "app/tests/BootedGame.h"
#include "match/GameController.h"
#include "match/Scores.h"
#include "menus/ScoreLabel.h"
#include "physics/PhysicsBall.h"
#include "presentation/EffectLibrary.h"
#include "scripted/QuickMatch.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class MatchHud : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const auto spec = QuickMatchSpec::parse("human,ai,human,ai", error);
        ASSERT_TRUE(spec) << error;
        game = std::make_unique<BootedGame>(engine::testing::caseFolder(BUMPBALL_TEST_TMP),
                                            BootedGame::Options{.width = 1280, .height = 720});
        QuickMatch::arm(*spec);
        ASSERT_TRUE(game->runUntil([] { return GameController::ingameRunning() && PhysicsBall::InstanceTransform(); },
                                   60 * 10))
            << "the quick match never started";
    }
    void TearDown() override {
        game.reset();
        engine::log::setEchoToStderr(true);
    }
    void seconds(float _s) { game->frames(static_cast<int>(_s * 60.0f + 0.5f)); }
    // The ball dropped into the goal at +x, which credits red.
    void scoreForRed() {
        bool ended = false;
        GameController::roundEndedEvent.add(&ended, [&ended] { ended = true; });
        ASSERT_TRUE(game->runUntil(
            [&ended] {
                if (!ended) {
                    PhysicsBall::InstanceTransform()->setPosition(glm::vec3(10.9f, 0.5f, 0.0f));
                    PhysicsBall::InstanceBody()->setVelocity(glm::vec3(0.0f));
                }
                return ended;
            },
            60 * 6))
            << "no goal";
        GameController::roundEndedEvent.remove(&ended);
        ASSERT_EQ(Scores::getScore(TeamID::red), 1);
    }

    std::unique_ptr<BootedGame> game;
};

TEST_F(MatchHud, TheMatchScreenSlamsInTheScoreASecondAfterTheGoalWithSparksOverTheScore) {
    ScoreLabel* scores = engine::findObjectOfType<ScoreLabel>();
    ASSERT_NE(scores, nullptr) << "the match screen carries the scores";
    engine::UiLabel* red = scores->labelTeam1.get();
    engine::UiLabel* blue = scores->labelTeam2.get();
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(red->text, "0");
    EXPECT_EQ(blue->text, "0");

    scoreForRed();
    seconds(0.9f);
    EXPECT_EQ(red->text, "0") << "not before a second has passed";
    seconds(0.2f);
    EXPECT_EQ(red->text, "1");
    EXPECT_GT(red->transform().localScale().x, 1.0f) << "slamming in";

    // The sparks burst as the slam lands, in front of the match camera where it shows the score.
    ASSERT_NE(EffectLibrary::effectsRoot(), nullptr);
    ASSERT_TRUE(game->runUntil([] { return EffectLibrary::effectsRoot()->childCount() > 0; }, 30));
    EXPECT_FLOAT_EQ(red->transform().localScale().x, 1.0f);
    EXPECT_EQ(blue->text, "0");
    const engine::Transform* sparks = EffectLibrary::effectsRoot()->children().back();
    EXPECT_EQ(sparks->gameObject().name(), "LetterEffectRed(Clone)");
    const engine::Camera* camera = engine::Camera::main();
    const engine::UiRoot* root = engine::UiRoot::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(root, nullptr);
    const glm::vec3 seen = camera->worldToScreenPoint(sparks->position(), glm::vec2(1280.0f, 720.0f));
    const glm::vec2 label = root->camera().uiToScreen(glm::vec2(red->transform().position()));
    EXPECT_GT(seen.z, camera->nearClip) << "in front of the lens";
    EXPECT_LT(glm::distance(glm::vec2(seen), label), 4.0f) << "at the red score";
    EXPECT_LT(label.x, 640.0f) << "red's score on red's side";
    EXPECT_GT(label.y, 600.0f) << "at the top, off the pitch";
}

} // namespace
