// The rhythm on the options screen opens the developer screen; elsewhere it opens nothing.
#include "../../match/tests/MatchWorld.h"

#include "app/OptionsState.h"
#include "input/TapPatternTracker.h"

namespace {
class DevAccess : public MatchWorld {
protected:
    void SetUp() override {
        withPitch = false;
        MatchWorld::SetUp();
        tracker = engine::createObject("Options title")->addComponent<TapPatternTracker>();
        frames(1);
        TapPatternTracker::enableTracking();
    }
    void TearDown() override {
        // The flag is static and outlives the tracker, so it is put back for the next test.
        TapPatternTracker::isTrackingDisabled = false;
        MatchWorld::TearDown();
    }
    // Slot 0 holds no beat, so the first tap stands alone and the loop starts at 1. A do beat of
    // 0.5 s is tapped after 0.25 s, in the middle of its window; an avoid beat of 0.5 s is waited
    // out for two more frames at 60 a second, about 0.533 s, so that its window has surely passed.
    void playRhythm() {
        tracker->tap();
        for (int i = 1; i < tracker->beatCount; ++i) {
            const auto& beat = *tracker->beats.at(static_cast<std::size_t>(i));
            if (beat.isAvoidBeat()) {
                runSeconds(beat.duration + 2.0f / 60.0f);
            } else {
                runSeconds(beat.duration * 0.5f);
                tracker->tap();
            }
        }
    }

    TapPatternTracker* tracker = nullptr;
};
} // namespace

TEST_F(DevAccess, TheRhythmOnTheOptionsScreenOpensTheDeveloperScreenAtOnce) {
    go(AllStates::optionsState);
    ASSERT_EQ(currentState(), GameStateID::Options);
    playRhythm();
    // No further frame runs after the rhythm, so the screen must have changed by the time
    // playRhythm() returns.
    EXPECT_EQ(currentState(), GameStateID::DevOptions);
}

TEST_F(DevAccess, TheRhythmOnTheSeatScreenChangesNothing) {
    ASSERT_EQ(currentState(), GameStateID::PreGame);
    playRhythm();
    EXPECT_EQ(currentState(), GameStateID::PreGame);
}
