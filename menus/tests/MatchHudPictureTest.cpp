// The match screen photographed as a new player sees it, on the simulated clock: the kick-off
// (seat tags, the arrows to the goals), a held button, and a goal with the camera's close-up,
// the sweep and the score slam, at 16:9 and 4:3 in both qualities. The goal close-up must stay
// clear: no HUD text or plate may lie over the scorer or the goal mouth.
// Saves <build>/menus-pictures/hud-<size>-<quality>-*.png; skips without GL.
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "match/Scores.h"
#include "persistence/GameQuality.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsBall.h"
#include "presentation/EffectLibrary.h"
#include "match/Player.h"
#include "menus/PlayerSelectScript.h"
#include "scripted/QuickMatch.h"

#include "app/tests/BootedGame.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/tests/OffscreenGl.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiWidget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Boots a quick match for one screen shape and quality, steps it by whole simulated frames and
// saves a picture at each stage. SetUp makes the GL context, boots the game with a renderer added
// to it, then arms the match; the single test case runs once per Look. The case drives the game by
// feeding key events and by placing characters and the ball directly, and it hears of round starts
// and ends through GameController's static events. The last stage compares boxes from two cameras,
// the match camera and the UI camera, so both are brought to screen pixels first.
struct Look {
    int width;
    int height;
    bool low;
};

// Gives "1280x720-low" for {1280, 720, true}. It goes into the picture's file name, so the four
// parameter sets don't overwrite each other's files.
std::string lookName(const Look& _look) {
    return std::to_string(_look.width) + "x" + std::to_string(_look.height) + (_look.low ? "-low" : "-high");
}

class HudPictures : public ::testing::TestWithParam<Look> {
protected:
    void SetUp() override {
        const Look look = GetParam();
        // The context has to exist before the boot, because the render system is added while the
        // engine starts.
        gl = std::make_unique<engine::rendertest::OffscreenGl>(look.width, look.height);
        // A skip here ends SetUp and the test body doesn't run, but TearDown still does; resetting
        // the empty `game` is harmless.
        if (!gl->ok()) {
            GTEST_SKIP() << "no off-screen GL context (" << gl->error() << ")";
        }
        folder = std::filesystem::path(BUMPBALL_TEST_TMP).parent_path() / "menus-pictures";
        std::filesystem::create_directories(folder);
        game = std::make_unique<BootedGame>(
            engine::testing::caseFolder(BUMPBALL_TEST_TMP),
            BootedGame::Options{.width = look.width, .height = look.height, .beforeBoot = [this](engine::Engine& e) {
                                    // The engine takes ownership of the render system; `renderer`
                                    // is only a borrowed pointer and is dead once `game` is reset.
                                    renderer = e.addSystem(std::make_unique<engine::RenderSystem>());
                                    renderer->setDrawing(false);
                                }});
        // Written for the high looks as well as the low ones, so a run's quality comes from its
        // own parameter and not from the run before.
        GameQuality::setUsingLowQuality(look.low);
        std::string error;
        // Seats 0 and 2 are people and seats 1 and 3 the computer; a spec that can't be parsed
        // stops the case with the parser's message.
        const auto spec = QuickMatchSpec::parse("human,ai,human,ai", error);
        ASSERT_TRUE(spec) << error;
        QuickMatch::arm(*spec);
        ASSERT_TRUE(game->runUntil([] { return GameController::ingameRunning(); }, 60 * 10));
    }
    void TearDown() override {
        // The game goes first: its render system was made on this GL context and must not outlive
        // it.
        game.reset();
        gl.reset();
        engine::log::setEchoToStderr(true);
    }
    void photo(const std::string& _name) {
        // One frame is run before the picture, so each photo also moves the simulated clock on by
        // a sixtieth of a second. Count it in when changing the waits between pictures.
        game->frames(1);
        const engine::Image img = renderer->renderToImage(1);
        const std::filesystem::path file = folder / ("hud-" + lookName(GetParam()) + "-" + _name + ".png");
        EXPECT_TRUE(img.savePng(file.string())) << file;
        std::cout << "[ picture  ] " << file.string() << "\n";
    }
    // Only hands the event over and runs no frame; the wait that follows in the test carries it
    // into the game.
    void key(bool _down, SDL_Keycode _sym) { game->input->handleSdlEvent(engine::input::test::keyEvent(_down, _sym)); }
    // Adding a half rounds to the nearest frame, so a product just under a whole number isn't cut
    // down: 0.65 s gives 39 frames and 0 s gives none.
    void seconds(float _s) { game->frames(static_cast<int>(_s * 60.0f + 0.5f)); }

    // Every enabled label of the UI with its screen rectangle, when it overlaps `_box` (pixels).
    std::vector<std::string> labelsOver(const engine::Rect& _box) {
        std::vector<std::string> over;
        const engine::UiRoot* root = engine::UiRoot::main();
        for (const engine::UiLabel* l : engine::findObjectsOfType<engine::UiLabel>()) {
            // Labels that print nothing visible are passed over: switched off, in a hidden branch,
            // without text, or faded to an alpha of 0.01 or less.
            if (!l->enabled() || !l->gameObject().activeInHierarchy() || l->text.empty() || l->alpha() <= 0.01f) {
                continue;
            }
            // The printed block's corners, turned and scaled as the label is, in screen pixels.
            const glm::vec2 half = l->printedSize() * glm::vec2(l->transform().lossyScale()) * 0.5f;
            // The box starts inside out, so the first corner sets both ends.
            glm::vec2 lo(1e9f);
            glm::vec2 hi(-1e9f);
            // All four corners are needed, as a turned label's lowest and highest points may be
            // any of them.
            for (const glm::vec2 corner : {glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y),
                                           glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y)}) {
                // The scale is already in `half`; here the corner is turned and then moved to the
                // label's place.
                const glm::vec3 ui = l->transform().position() + l->transform().rotation() * glm::vec3(corner, 0.0f);
                const glm::vec2 px = root->camera().uiToScreen(glm::vec2(ui));
                lo = glm::min(lo, px);
                hi = glm::max(hi, px);
            }
            const engine::Rect r = engine::Rect::fromMinMax(lo, hi);
            if (!r.intersect(_box).empty()) {
                over.push_back(l->gameObject().name() + " \"" + l->text + "\"");
            }
        }
        return over;
    }

    std::filesystem::path folder;
    // Declared before `game`, so member destruction too would take the game down first.
    std::unique_ptr<engine::rendertest::OffscreenGl> gl;
    std::unique_ptr<BootedGame> game;
    engine::RenderSystem* renderer = nullptr;
};

TEST_P(HudPictures, KickOffHeldButtonAndAGoalWithItsCloseUpLeftClear) {
    // The flag's address doubles as the listener's key, and the same address removes it again. The
    // lambda writes to a local variable, so the listener must be gone before the test returns.
    bool started = false;
    GameController::roundStartedEvent.add(&started, [&started] { started = true; });
    seconds(1.0f); // inside the countdown
    photo("kickoff");
    ASSERT_TRUE(game->runUntil([&started] { return started; }, 60 * 5));
    GameController::roundStartedEvent.remove(&started);
    seconds(1.0f);
    photo("play");
    // The scores sit clear of the seat controls, whatever the screen's shape.
    for (const char* plate : {"UI Root/MatchScreen/Scores/Red", "UI Root/MatchScreen/Scores/Blue"}) {
        const engine::GameObject* scoreObject = engine::findObject(plate);
        ASSERT_NE(scoreObject, nullptr) << plate;
        // Score and card are both measured in the UI root's own units, so they can be compared
        // without going to pixels.
        const engine::Rect score = scoreObject->getComponent<engine::UiWidget>()->rootBounds();
        for (const PlayerSelectScript* seat : engine::findObjectsOfType<PlayerSelectScript>()) {
            const engine::GameObject* card = seat->gameObject().findChild("Card");
            // A seat without a card, or with a hidden one, has nothing that could lie over the
            // score.
            if (card && card->activeInHierarchy()) {
                EXPECT_TRUE(score.intersect(card->getComponent<engine::UiWidget>()->rootBounds()).empty())
                    << plate << " under " << seat->gameObject().name();
            }
        }
    }
    // The round has run for more than four seconds when the key goes down, so this picture shows
    // the held button well after the kick-off.
    seconds(3.0f);
    key(true, SDLK_c);
    seconds(0.4f);
    photo("held");
    key(false, SDLK_c);

    // A goal for red, scored by seat 0: the camera closes in on the scorer.
    BaseCharacter* scorer = nullptr;
    for (BaseCharacter* c : engine::findObjectsOfType<BaseCharacter>()) {
        // A character may have no player, so that is asked before the seat number.
        if (c->player() && c->player()->playerIndex() == 0) {
            scorer = c;
        }
    }
    ASSERT_NE(scorer, nullptr);
    bool ended = false;
    GameController::roundEndedEvent.add(&ended, [&ended] { ended = true; });
    ASSERT_TRUE(game->runUntil(
        [&] {
            // Play goes on around the staged goal, so scorer, last kicker and ball are put back
            // each time the condition is asked. The ball's speed is cleared too, or it could carry
            // on out of the goal. Once the round has ended nothing is touched, and the celebration
            // runs by itself.
            if (!ended) {
                scorer->transform().setPosition(glm::vec3(8.6f, 0.0f, 0.6f));
                GoalTracker::lastKicked = &scorer->transform();
                PhysicsBall::InstanceTransform()->setPosition(glm::vec3(10.9f, 0.5f, 0.0f));
                PhysicsBall::InstanceBody()->setVelocity(glm::vec3(0.0f));
            }
            return ended;
        },
        60 * 5));
    GameController::roundEndedEvent.remove(&ended);
    // The waits add up in frames: 30, one for the sweep picture, 39 and one for the next, so the
    // slam picture is taken 71 frames after the goal, or about 1.18 s.
    seconds(0.5f);
    photo("goal-sweep");
    seconds(0.65f);
    photo("goal-slam");
    ASSERT_TRUE(game->runUntil([] { return EffectLibrary::effectsRoot()->childCount() > 0; }, 30)) << "no sparks";
    game->frames(6);
    photo("goal-sparks");

    // The close-up: the scorer and the goal mouth, with a margin, carry no HUD text.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec2 screen(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    // The box is spanned by opposite corners of a block around the scorer, one unit to each side
    // and two high, by two corners of the goal mouth from z = -2 to 2, and by a point further back
    // at x = 11.5.
    for (const glm::vec3 p : {scorer->transform().position() + glm::vec3(-1.0f, 0.0f, -1.0f),
                              scorer->transform().position() + glm::vec3(1.0f, 2.0f, 1.0f), glm::vec3(9.85f, 0.0f, -2.0f),
                              glm::vec3(9.85f, 2.0f, 2.0f), glm::vec3(11.5f, 0.0f, 0.0f)}) {
        const glm::vec3 s = camera->worldToScreenPoint(p, screen);
        lo = glm::min(lo, glm::vec2(s));
        hi = glm::max(hi, glm::vec2(s));
    }
    const engine::Rect closeUp = engine::Rect::fromMinMax(lo, hi);
    // The waits follow one another, so the labels are looked at 0, 18, 36 and 54 frames after the
    // box was measured. The box itself stays as it was at the first look.
    for (float t : {0.0f, 0.3f, 0.3f, 0.3f}) {
        seconds(t);
        const std::vector<std::string> over = labelsOver(closeUp);
        EXPECT_TRUE(over.empty()) << "over the close-up: " << (over.empty() ? "" : over.front());
    }
    photo("goal-after");
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so lookName's dash
// can't be used here; {1024, 768, true} becomes "w1024h768Low".
INSTANTIATE_TEST_SUITE_P(Sizes, HudPictures,
                         ::testing::Values(Look{1280, 720, false}, Look{1280, 720, true}, Look{1024, 768, false},
                                           Look{1024, 768, true}),
                         [](const ::testing::TestParamInfo<Look>& _info) {
                             return "w" + std::to_string(_info.param.width) + "h" + std::to_string(_info.param.height) +
                                    (_info.param.low ? "Low" : "High");
                         });

} // namespace
