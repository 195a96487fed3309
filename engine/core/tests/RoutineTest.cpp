/*
 * Tests coroutines owned by components: when they start, where in a frame they resume, and what
 * ends them. Coach offers routines with different waits and also logs its own update and
 * lateUpdate, which serve as markers placing a routine's steps within the frame. The steps go to a
 * shared vector, cleared in SetUp, while handles and the engine's routine count show what is still
 * alive.
 */
#include "engine/core/EngineImpl.h"
#include "engine/core/Find.h"
#include "engine/core/Routine.h"
#include "engine/core/Testing.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Routine;
using engine::RoutineHandle;
namespace {

namespace wait = engine::wait;

std::vector<std::string> steps;

struct Coach : engine::Component {
    bool ready = false;

    void update() override { steps.push_back("update"); }
    void lateUpdate() override { steps.push_back("lateUpdate"); }

    Routine countdown() {
        steps.push_back("countdown begins");
        co_await wait::nextFrame();
        steps.push_back("after a frame");
        co_await wait::endOfFrame();
        steps.push_back("end of frame");
    }

    Routine setTactic() {
        steps.push_back("tactic begins");
        co_await wait::seconds(0.5f);
        steps.push_back("tactic ends");
    }

    Routine think() {
        steps.push_back("think begins");
        // Awaits the routine directly, as a nested call. The second wait below goes through
        // startRoutine and its handle instead, and both must hold think() back until setTactic()
        // is done.
        co_await setTactic();
        steps.push_back("think goes on");
        co_await startRoutine(setTactic());
        steps.push_back("think ends");
    }

    // The arguments are copied into the coroutine, but done is a pointer, so the bool behind it
    // must outlive the routine.
    Routine waitSeconds(float s, bool real, bool* done) {
        if (real) {
            co_await wait::realSeconds(s);
        } else {
            co_await wait::seconds(s);
        }
        *done = true;
    }

    Routine waitUntilReady() {
        co_await wait::until([this] { return ready; });
        steps.push_back("ready");
    }

    // Has no end of its own; it has to be stopped from outside, by handle, by deactivation or by
    // destroying the owner. The wait comes first, so starting it adds no tick and each frame then
    // adds one.
    Routine forever(int* ticks) {
        for (;;) {
            co_await wait::nextFrame();
            ++*ticks;
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        steps.clear();
        // The engine is a member and thus already exists when SetUp creates the object.
        coach = engine::createObject("Coach")->addComponent<Coach>();
    }
    // Runs no frame if the step is already there. The limit turns a step that never comes into a
    // failed comparison later instead of an endless loop.
    void frameUntil(const std::string& step, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && std::find(steps.begin(), steps.end(), step) == steps.end(); ++i) {
            eng.runFrame();
        }
    }
    engine::testing::TestEngine eng;
    Coach* coach = nullptr;
};

TEST_F(RoutineTest, BodyRunsAtOnceAndResumesAfterUpdateAndAtTheEndOfTheFrame) {
    eng.runFrame();
    steps.clear();
    coach->startRoutine(coach->countdown());
    EXPECT_EQ(steps, (std::vector<std::string>{"countdown begins"}));
    eng.runFrame();
    // nextFrame resumes between update and lateUpdate, endOfFrame after lateUpdate; both waits
    // finish within this one frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"countdown begins", "update", "after a frame", "lateUpdate",
                                               "end of frame"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    RoutineHandle h = coach->startRoutine(coach->think());
    EXPECT_EQ(steps, (std::vector<std::string>{"think begins", "tactic begins"}));
    frameUntil("think ends");
    // How many frames the waits take is not the point here, so the frame markers are removed
    // before comparing.
    std::erase(steps, "update");
    std::erase(steps, "lateUpdate");
    EXPECT_EQ(steps, (std::vector<std::string>{"think begins", "tactic begins", "tactic ends", "think goes on",
                                               "tactic begins", "tactic ends", "think ends"}));
    EXPECT_FALSE(h.isRunning());
}

TEST_F(RoutineTest, StopAllStopsNestedRoutinesTheCallerWaitsOn) {
    coach->startRoutine(coach->think());
    // Three frames are shorter than the half-second wait, so think() is stopped while it waits
    // inside its first setTactic(). The 120 frames afterwards would be ample for that wait to
    // finish if anything were left.
    eng.frames(3);
    coach->stopAllRoutines();
    eng.frames(120);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "tactic ends"), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "think goes on"), 0);
    // Neither the outer routine nor the nested one may remain registered.
    EXPECT_EQ(eng.impl().routines.count(), 0u);
}

TEST_F(RoutineTest, StoppingOneRoutineLetsAWaiterByHandleGoOn) {
    struct Waiter : engine::Component {
        Routine waitFor(RoutineHandle h) {
            co_await h;
            steps.push_back("waiter goes on");
        }
    };
    int ticks = 0;
    RoutineHandle loop = coach->startRoutine(coach->forever(&ticks));
    auto* waiter = engine::createObject("Waiter")->addComponent<Waiter>();
    // The waiter belongs to another component, so stopping the loop does not stop it. For a
    // routine waiting on a handle, a stopped routine counts as finished.
    waiter->startRoutine(waiter->waitFor(loop));
    eng.frames(3);
    EXPECT_EQ(ticks, 3);
    coach->stopRoutine(loop);
    EXPECT_FALSE(loop.isRunning());
    eng.runFrame();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "waiter goes on"), 1);
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsRunOn) {
    bool gameDone = false;
    bool realDone = false;
    // Set before any frame runs, so game time stays at exactly 0 and can be compared without a
    // tolerance.
    engine::Time::setTimeScale(0.0f);
    coach->startRoutine(coach->waitSeconds(0.5f, false, &gameDone));
    coach->startRoutine(coach->waitSeconds(0.5f, true, &realDone));
    eng.frames(60);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    EXPECT_EQ(engine::Time::time(), 0.0f);
    engine::Time::setTimeScale(1.0f);
    // The game-time wait starts counting from zero here: the 60 frozen frames contributed nothing
    // to its half second.
    eng.frames(31);
    EXPECT_TRUE(gameDone);
}

TEST_F(RoutineTest, WaitUntilIsCheckedEachFrame) {
    coach->startRoutine(coach->waitUntilReady());
    eng.frames(3);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ready"), 0);
    coach->ready = true;
    eng.runFrame();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ready"), 1);
}

TEST_F(RoutineTest, RoutinesRunWhileDisabledAndStopWhenTheObjectIsDeactivated) {
    int ticks = 0;
    coach->startRoutine(coach->forever(&ticks));
    coach->setEnabled(false);
    eng.frames(2);
    EXPECT_EQ(ticks, 2);
    // Deactivation alone ends the routine. Reactivating at once, with no frame between, does not
    // bring it back, so ticks stays at 2.
    coach->gameObject().setActive(false);
    coach->gameObject().setActive(true);
    eng.frames(2);
    EXPECT_EQ(ticks, 2);
    // An inactive object cannot start one.
    coach->gameObject().setActive(false);
    EXPECT_FALSE(coach->startRoutine(coach->forever(&ticks)).isRunning());
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    coach->startRoutine(coach->forever(&ticks));
    // One tick comes from this frame and one from the first of the three below, in which the
    // deferred destroy takes effect; the other two add none.
    eng.runFrame();
    engine::destroy(&coach->gameObject());
    eng.frames(3);
    EXPECT_EQ(ticks, 2); // it still ran in the frame of the destroy call
    EXPECT_EQ(eng.impl().routines.count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnComponentEndsAtItsNextWait) {
    struct SelfStopper : engine::Component {
        Routine run() {
            steps.push_back("before");
            // A coroutine cannot be torn down while its body is executing, so the body goes on to
            // its next co_await and is not resumed after it. The handle reports it as stopped as
            // soon as startRoutine returns.
            stopAllRoutines();
            steps.push_back("still running until the wait");
            co_await wait::nextFrame();
            steps.push_back("never");
        }
    };
    auto* s = engine::createObject("S")->addComponent<SelfStopper>();
    RoutineHandle h = s->startRoutine(s->run());
    EXPECT_FALSE(h.isRunning());
    eng.frames(2);
    // The update and lateUpdate entries come from the fixture's Coach, which is alive during both
    // frames.
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "still running until the wait", "update", "lateUpdate",
                                               "update", "lateUpdate"}));
}

} // namespace
