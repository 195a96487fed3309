// A seat changes hands in the middle of a round: the new side plays it from the next frame,
// while the round's own rules (input live only between round start and round end) still hold.
#include "MatchWorld.h"

#include "ai/CharacterAI.h"
#include "input/PlayerInput.h"
#include "match/Player.h"
#include "match/Players.h"

#include <SDL_events.h>

namespace {

class SeatHandOver : public MatchWorld {
protected:
    void fingerDown(SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 1000.0f;
        e.tfinger.y = 1.0f - y / 600.0f;
        input->handleSdlEvent(e);
    }
    // Into the first round, past the countdown.
    void kickOff() {
        enterPlay();
        runSeconds(2.1f);
        ASSERT_TRUE(seat->input->enabled());
    }
    void countEdges() {
        seat->input->pressedEvent.add(this, [this] { ++presses; });
        GameController::roundEndedEvent.add(this, [this] { ++roundsEnded; });
    }

    Player* seat = nullptr;
    int presses = 0;
    int roundsEnded = 0;
};

} // namespace

TEST_F(SeatHandOver, HumanTakingTheSeatBackSteersInTheSameRound) {
    seat = Players::createPlayer(0); // alone in red: the left half, which has no take-over corner
    seat->setAiControlled(true);
    kickOff();
    countEdges();
    fingerDown(1, 400, 300);
    frames(2);
    EXPECT_TRUE(seat->aiControlled()) << "a touch on a half seat does not take it";

    seat->setAiControlled(false); // the seat's toggle
    frames(1);
    EXPECT_TRUE(seat->input->isPressed()) << "the finger already down drives at once";
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(seat->characterAI->enabled());
    EXPECT_EQ(roundsEnded, 0);
}

TEST_F(SeatHandOver, SeatHandedToTheComputerPlaysAtOnceAndCanBeTakenBackAtOnce) {
    seat = Players::createPlayer(0);
    Players::createPlayer(2); // two in red: seat 0 plays the bottom-left quarter
    ASSERT_EQ(seat->input->inputArea, InputArea::BottomLeft);
    kickOff();
    countEdges();

    seat->setAiControlled(true);
    runSeconds(3.0f);
    ASSERT_EQ(roundsEnded, 0);
    EXPECT_GT(presses, 0) << "the computer drives the seat in the round it was given it";

    fingerDown(1, 60, 60); // the quarter's outer corner
    frames(1);
    EXPECT_FALSE(seat->aiControlled()) << "taken back in the same round, not only in the next match";
    EXPECT_FALSE(seat->characterAI->enabled());
    frames(1);
    EXPECT_TRUE(seat->input->isPressed());
}

TEST_F(SeatHandOver, AHandOverOutsideTheRoundWaitsForTheWhistle) {
    seat = Players::createPlayer(0);
    seat->setAiControlled(true);
    enterPlay();
    runSeconds(0.5f); // counting down
    seat->setAiControlled(false);
    fingerDown(1, 400, 300);
    frames(2);
    EXPECT_FALSE(seat->input->enabled());
    EXPECT_FALSE(seat->input->isPressed()) << "nobody drives before the round starts";
    runSeconds(1.6f);
    ASSERT_TRUE(seat->input->enabled());
    frames(1);
    EXPECT_TRUE(seat->input->isPressed());
}
