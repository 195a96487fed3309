// One demonstration on the simulated clock: its 4 s rhythm of cue, press and release, the
// character running and turning, the finger, and the view placed for the screen's shape.
#include "app/AppReset.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "ai/CharacterAI.h"
#include "match/Team.h"
#include "tutorial/FingerTween.h"
#include "tutorial/MoveTutorialRoot.h"
#include "tutorial/TouchPointTween.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialCharacter.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Testing.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class Demonstration : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppForNewRun();
        eng = std::make_unique<engine::testing::TestEngine>();
        root = engine::createObject("Demo");
        pressedMark = engine::createObject("Pressed");
        releasedMark = engine::createObject("Released");
        pressedMark->setActive(false);
        engine::GameObject* point = engine::createObject("TouchPoint");
        touch = point->addComponent<TouchPointTween>();
        touch->pressed = pressedMark;
        touch->released = releasedMark;

        fingerRest = engine::createObject("FingerRest");
        fingerRest->transform().setPosition({0.0f, 2.0f, 0.0f});
        fingerDown = engine::createObject("FingerDown");
        engine::GameObject* f = engine::createObject("Finger");
        f->setActive(false); // placed at rest when it comes on, with its places known
        finger = f->addComponent<FingerTween>();
        finger->pressed = fingerDown;
        finger->released = fingerRest;
        f->setActive(true);

        engine::GameObject* c = engine::createObject("Character");
        c->transform().setLocalPosition(BACKWARD);
        character = c->addComponent<TutorialCharacter>();
        character->forwardPosition = FORWARD;
        character->backwardPosition = BACKWARD;
        character->setEnabled(false);

        tutorial = root->addComponent<Tutorial>();
        tutorial->character = character;
        tutorial->fingerTween = finger;
        tutorial->touchPoint = touch;
        tutorial->startPressEvent.add(this, [this] { cues.push_back(now() * 10.0f); });
        tutorial->releaseEvent.add(this, [this] { releases.push_back(now() * 10.0f); });
    }
    static float now() { return engine::Time::time(); }
    void TearDown() override {
        eng.reset();
        resetAppForNewRun();
    }
    void seconds(float _s) { eng->frames(static_cast<int>(std::lround(_s * 60.0f))); }
    // Where the character faces along its run: +1 forward, -1 back.
    static float facing(const glm::quat& _q) { return (_q * glm::vec3(0.0f, 0.0f, 1.0f)).z; }

    static constexpr glm::vec3 FORWARD{0.0f, 0.0f, 2.0f};
    static constexpr glm::vec3 BACKWARD{0.0f, 0.0f, -2.0f};

    std::unique_ptr<engine::testing::TestEngine> eng;
    engine::GameObject* root = nullptr;
    engine::GameObject* pressedMark = nullptr;
    engine::GameObject* releasedMark = nullptr;
    engine::GameObject* fingerRest = nullptr;
    engine::GameObject* fingerDown = nullptr;
    TouchPointTween* touch = nullptr;
    FingerTween* finger = nullptr;
    TutorialCharacter* character = nullptr;
    Tutorial* tutorial = nullptr;
    // Times in tenths of a second, rounded by the frame.
    std::vector<float> cues;
    std::vector<float> releases;
};

} // namespace

TEST_F(Demonstration, OneRoundTakesFourSecondsOfCuePressAndRelease) {
    seconds(0.9f);
    EXPECT_FALSE(tutorial->started) << "it waits a second before it starts";
    EXPECT_FALSE(character->enabled());
    seconds(0.2f);
    EXPECT_TRUE(tutorial->started);
    EXPECT_TRUE(character->enabled());
    seconds(0.6f); // 1.7 s: the finger is down since 1.5 s
    EXPECT_EQ(tutorial->state, Tutorial::TutorialState::pressed);
    EXPECT_TRUE(finger->isPressed);
    EXPECT_TRUE(pressedMark->activeSelf());
    EXPECT_FALSE(releasedMark->activeSelf());
    seconds(2.0f); // 3.7 s: let go at 3.5 s
    EXPECT_EQ(tutorial->state, Tutorial::TutorialState::idle);
    EXPECT_FALSE(pressedMark->activeSelf());
    EXPECT_TRUE(releasedMark->activeSelf());
    seconds(1.4f + 4.0f); // two more cues: 5.0 s and 9.0 s
    ASSERT_EQ(cues.size(), 3u);
    ASSERT_EQ(releases.size(), 2u);
    // Each step waits for the first frame at or past its time and starts counting afresh, so
    // every step may end up to a frame late: in tenths, 1/6 a step.
    const auto within = [](float _tenths, float _due, int _steps) {
        return _tenths >= _due - 0.01f && _tenths <= _due + static_cast<float>(_steps) / 6.0f + 0.01f;
    };
    EXPECT_TRUE(within(cues[0], 10.0f, 1)) << cues[0];
    EXPECT_TRUE(within(releases[0], 35.0f, 3)) << releases[0];
    EXPECT_TRUE(within(cues[1], 50.0f, 4)) << cues[1];
    EXPECT_TRUE(within(releases[1], 75.0f, 6)) << releases[1];
    EXPECT_TRUE(within(cues[2], 90.0f, 7)) << cues[2];
}

TEST_F(Demonstration, TheCharacterRunsWhilePressedAndTurnsRoundOnEachRelease) {
    seconds(1.5f + 2.0f); // the first press ran the whole way
    EXPECT_NEAR(character->transform().localPosition().z, FORWARD.z, 1e-3f);
    seconds(1.5f); // turned round during the pause
    EXPECT_NEAR(facing(character->transform().localRotation()), -1.0f, 1e-3f);
    seconds(0.5f + 1.0f); // half way back
    EXPECT_NEAR(character->transform().localPosition().z, 0.0f, 0.2f);
    seconds(1.0f + 1.5f + 0.2f); // and a few frames that the steps may run late
    EXPECT_NEAR(character->transform().localPosition().z, BACKWARD.z, 1e-3f);
    EXPECT_NEAR(facing(character->transform().localRotation()), 1.0f, 1e-3f) << "and back to facing forward";
}

TEST_F(Demonstration, TheFingerGlidesDownAndSquashesThenLiftsAgain) {
    eng->frames(1);
    EXPECT_NEAR(finger->transform().position().y, 2.0f, 1e-4f) << "it starts at rest";
    seconds(1.5f + 1.0f); // a second into the press: 4 units a second covers the 2 units down
    EXPECT_NEAR(finger->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(finger->transform().localScale().y, finger->pressedScale.y, 1e-4f);
    seconds(1.0f + 1.0f);
    EXPECT_NEAR(finger->transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(finger->transform().localScale().y, 1.0f, 1e-4f);
}

TEST_F(Demonstration, ItsPlayerIsDressedForItsTeamAndIgnoresEveryMatchEvent) {
    Player* p = character->player();
    ASSERT_TRUE(p);
    ASSERT_TRUE(character->team());
    EXPECT_EQ(p->myTeam(), character->team());
    EXPECT_EQ(character->team()->id(), TeamID::red);
    EXPECT_EQ(p->playerIndex(), 0);
    EXPECT_TRUE(character->team()->hasHumanPlayers());
    GameController::gameStartedEvent.raise();
    GameController::preRoundEvent.raise();
    GameController::roundStartedEvent.raise();
    GameController::gamePausedEvent.raise();
    GameController::gameResumedEvent.raise();
    GameController::roundEndedEvent.raise();
    GameController::gameEndedEvent.raise();
    EXPECT_EQ(p->character(), nullptr) << "no match character was made for it";
    EXPECT_EQ(p->characterAI.get(), nullptr);
}

struct AspectCase {
    int width;
    int height;
    float expectedY;
};

class TutorialView : public ::testing::TestWithParam<AspectCase> {};

TEST_P(TutorialView, SitsAtMaxWhenWideAndAtMinWhenNarrow) {
    resetAppForNewRun();
    engine::testing::TestEngine eng;
    const AspectCase c = GetParam();
    engine::Screen::setSize(c.width, c.height, c.width, c.height);
    engine::GameObject* o = engine::createObject("View");
    auto* view = o->addComponent<MoveTutorialRoot>();
    view->max = {0.0f, 0.0f, 0.0f};
    view->min = {0.0f, 4.0f, 0.0f};
    view->Move();
    EXPECT_NEAR(o->transform().localPosition().y, c.expectedY, 1e-3f) << c.width << "x" << c.height;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialView,
                         ::testing::Values(AspectCase{1280, 720, 0.0f}, AspectCase{2100, 900, 0.0f},
                                           AspectCase{1024, 768, 4.0f}, AspectCase{1000, 1000, 4.0f},
                                           // 14:9 lies half way between 4:3 and 16:9
                                           AspectCase{1400, 900, 2.0f}));
