// The shared exit wait of animated screens: one timer for every state exit, on real time.
#include "app/AppReset.h"
#include "uikit/VelkorUITween.h"
#include "util/Timer.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Runs each test on a fresh engine. The exit timer and tweenOutEvent are reached through the class
// and not through an instance, so app state is reset on both sides of a test.
class UITweenExit : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppForNewRun();
        eng = std::make_unique<engine::Engine>(engine::Engine::Config{});
        eng->runFrame();
    }
    void TearDown() override {
        // One test freezes time; without this line the zero scale could reach the next one.
        engine::Time::setTimeScale(1.0f);
        eng.reset();
        resetAppForNewRun();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng->runFrame();
        }
    }
    std::unique_ptr<engine::Engine> eng;
    // Names of the callbacks that fired, in order, so a repeated or unwanted one shows up too.
    std::vector<std::string> calls;
};

} // namespace

TEST_F(UITweenExit, ASecondExitInsideTheWaitReplacesTheFirst) {
    VelkorUITween::tweenOutAll(GameStateID::PreGame, [&] { calls.push_back("to play"); });
    frames(6); // 0.1 s
    VelkorUITween::tweenOutAll(GameStateID::PreGame, [&] { calls.push_back("to options"); });
    frames(11);
    // Frame 17 after the first call, but only frame 11 (about 0.18 s) after the second. Three more
    // frames make 14 (about 0.23 s), which is past the wait.
    EXPECT_TRUE(calls.empty()) << "0.2 s after the first call, but the wait was re-armed";
    frames(3);
    EXPECT_THAT(calls, ElementsAre("to options"));
    // Half a second more shows that the replaced callback doesn't come late and the other doesn't
    // fire twice.
    frames(30);
    EXPECT_THAT(calls, ElementsAre("to options"));
}

TEST_F(UITweenExit, TheWaitRunsOnRealTimeAndWithoutListeners) {
    engine::Time::setTimeScale(0.0f);
    VelkorUITween::tweenOutAll(GameStateID::Pause, [&] { calls.push_back("resume"); });
    // The same 14 frames suffice at time scale 0, and nothing was added to tweenOutEvent in this
    // test.
    frames(14);
    EXPECT_THAT(calls, ElementsAre("resume"));
    Timer* timer = VelkorUITween::uiTweenOutTimer();
    EXPECT_EQ(timer->gameObject().name(), "UITweenOutTimer");
    EXPECT_TRUE(timer->ignoreTimeScale);
}

TEST_F(UITweenExit, ElementsHearTheLeavingStateBeforeTheWait) {
    std::vector<GameStateID> heard;
    VelkorUITween::tweenOutEvent.add(&heard, [&](GameStateID id) { heard.push_back(id); });
    VelkorUITween::tweenOutAll(GameStateID::Options, [] {});
    // No frame has run yet, so the event must be raised inside tweenOutAll itself.
    EXPECT_THAT(heard, ElementsAre(GameStateID::Options));
}

TEST_F(UITweenExit, TheTimerIsMadeAgainAfterItsObjectWent) {
    Timer* first = VelkorUITween::uiTweenOutTimer();
    engine::destroy(&first->gameObject());
    // Lets the destruction take effect; the next tweenOutAll then has to make a new timer instead
    // of using the dead one.
    frames(1);
    VelkorUITween::tweenOutAll(GameStateID::PostGame, [&] { calls.push_back("rematch"); });
    frames(14);
    EXPECT_THAT(calls, ElementsAre("rematch"));
}

TEST_F(UITweenExit, AnOutAskedForBeforeTheFirstInHasPlayedWins) {
    // A seat's switch popped in and straight out again, in one frame, must end hidden.
    engine::GameObject* object = engine::createObject("Switch");
    auto* tween = object->addComponent<VelkorUITween>();
    frames(1);
    tween->tweenIn();
    tween->tweenOut();
    frames(60);
    EXPECT_FLOAT_EQ(tween->transform().localScale().x, 0.0f);
    // The earlier out must not stick: a later in still plays to full size.
    tween->tweenIn();
    frames(60);
    EXPECT_FLOAT_EQ(tween->transform().localScale().x, 1.0f);
}
