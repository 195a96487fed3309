/*
 * Feeds made-up finger, key, pad and AI input to PlayerInput seats and checks the press, release
 * and take-over edges that come out. A test sets up a seat with makeSeat, queues input, steps the
 * world with frame() and then compares the edges gathered in an EdgeLog. Round and pause calls go
 * straight to the component, and their releases are checked without a frame in between. The last
 * test leaves the seats out and checks how GamepadSeats hands seats to pads.
 */
#include "InputTestWorld.h"

#include "input/GamepadSeats.h"
#include "input/PlayerInput.h"

#include "engine/core/Find.h"
#include "engine/input/KeyCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records a seat's edges as a string: "P" for a press, "R" for a release, "O" for a take-over.
struct EdgeLog {
    std::string edges;
    // The handlers capture this log's address, so a log must not be copied or moved once attached.
    void attach(PlayerInput& in) {
        in.pressedEvent.add(this, [this] { edges += 'P'; });
        in.releasedEvent.add(this, [this] { edges += 'R'; });
        in.manualAIOverrideEvent.add(this, [this] { edges += 'O'; });
    }
    // Emptying the log on each read means an expectation covers just the edges since the previous
    // one.
    std::string take() { return std::exchange(edges, {}); }
};

class PlayerInputTest : public InputTestWorld {
protected:
    // Index, area and log are set before onRoundStart, which enables the component, so even the
    // first edge is recorded. The seat starts as a human one; AI tests set aiControlled afterwards
    // and start the round again.
    PlayerInput* makeSeat(int seat, InputArea area, EdgeLog& log) {
        auto* in = engine::createObject("Seat" + std::to_string(seat))->addComponent<PlayerInput>();
        in->playerIndex = seat;
        in->inputArea = area;
        log.attach(*in);
        in->onRoundStart();
        return in;
    }
};

} // namespace

TEST_F(PlayerInputTest, StartsDisabledUntilItsRound) {
    auto* in = engine::createObject("Seat")->addComponent<PlayerInput>();
    EXPECT_FALSE(in->enabled());
    in->inputArea = InputArea::Left;
    EdgeLog log;
    log.attach(*in);
    // The finger goes down while the component is still disabled. It is not lost: the first frame
    // after onRoundStart sees it held and presses.
    fingerDown(1, 100, 100);
    frame();
    EXPECT_EQ(log.take(), "");
    in->onRoundStart();
    frame();
    EXPECT_EQ(log.take(), "P");
}

TEST_F(PlayerInputTest, TwoFingersInOneRegionAreOneButton) {
    EdgeLog log;
    makeSeat(0, InputArea::BottomLeft, log);
    // Both points, (100,100) and (300,200), lie in the bottom-left quarter, which reaches to 500
    // by 300.
    fingerDown(1, 100, 100);
    frame();
    fingerDown(2, 300, 200);
    frame();
    EXPECT_EQ(log.take(), "P");
    fingerUp(1, 100, 100);
    frame(); // the lifted finger still reports its last frame
    frame();
    EXPECT_EQ(log.take(), "");
    fingerUp(2, 300, 200);
    frame();
    frame();
    EXPECT_EQ(log.take(), "R");
}

TEST_F(PlayerInputTest, SlideAcrossQuartersInOneFrameSwapsTheButtons) {
    EdgeLog left;
    EdgeLog right;
    makeSeat(0, InputArea::BottomLeft, left);
    makeSeat(1, InputArea::BottomRight, right);
    // The move from x 200 to x 800 crosses the middle at 500 between two frames, so one seat
    // releases in the same frame in which the other presses.
    fingerDown(1, 200, 100);
    frame();
    EXPECT_EQ(left.take(), "P");
    EXPECT_EQ(right.take(), "");
    fingerMove(1, 800, 100);
    frame();
    EXPECT_EQ(left.take(), "R");
    EXPECT_EQ(right.take(), "P");
}

TEST_F(PlayerInputTest, TakeOverFiresOnlyOnTheOuterCorner) {
    EdgeLog log;
    PlayerInput* in = makeSeat(2, InputArea::TopLeft, log);
    in->aiControlled = true;
    in->onRoundStart();
    fingerDown(1, 400, 400); // inner part of the quarter
    frame();
    EXPECT_EQ(log.take(), "");
    // The take-over corner of this quarter spans x up to 250 and y from 450. The point (400,400)
    // misses it, (100,500) is inside.
    fingerMove(1, 100, 500); // outer corner
    frame();
    frame();
    EXPECT_EQ(log.take(), "OO") << "raised every frame the corner is touched";
    EXPECT_FALSE(in->isPressed()) << "touches never press an AI seat's button";
}

TEST_F(PlayerInputTest, AiStepFollowsTheAiWish) {
    EdgeLog log;
    PlayerInput* in = makeSeat(1, InputArea::Right, log);
    in->aiControlled = true;
    in->onRoundStart();
    // The wish is held for two frames but gives one press; clearing it gives the release.
    in->aiButtonDown = true;
    frame();
    frame();
    in->aiButtonDown = false;
    frame();
    EXPECT_EQ(log.take(), "PR");
}

TEST_F(PlayerInputTest, KeyPadAndTouchCombineIntoOneButton) {
    EdgeLog log;
    makeSeat(0, InputArea::Left, log);
    // Engine pad 0 gets seat 0. The pad with SDL id 42 is the first to report, becomes engine pad
    // 0 and so plays this seat.
    ASSERT_EQ(GamepadSeats::claimLowestFreeSeat(0), 0);

    key(true, SDLK_c); // seat 0's default key
    frame();
    fingerDown(1, 100, 300);
    frame();
    padButton(true, 42, SDL_CONTROLLER_BUTTON_A);
    frame();
    EXPECT_EQ(log.take(), "P");
    key(false, SDLK_c);
    // Two frames are needed before the finger is gone, because a lifted finger still reports its
    // last frame.
    fingerUp(1, 100, 300);
    frame();
    frame();
    EXPECT_EQ(log.take(), "") << "the pad still holds it";
    padButton(false, 42, SDL_CONTROLLER_BUTTON_A);
    frame();
    EXPECT_EQ(log.take(), "R");
}

TEST_F(PlayerInputTest, OtherSeatsKeysAndPadsDoNotPress) {
    EdgeLog log;
    makeSeat(1, InputArea::Right, log);
    key(true, SDLK_c);
    padButton(true, 42, SDL_CONTROLLER_BUTTON_A); // a pad that plays no seat
    frame();
    EXPECT_EQ(log.take(), "");
    // N is seat 1's default key, while C above belongs to seat 0.
    key(true, SDLK_n);
    frame();
    EXPECT_EQ(log.take(), "P");
}

TEST_F(PlayerInputTest, BoundKeyOrPadOnAnAiSeatAsksForTakeOver) {
    EdgeLog log;
    PlayerInput* in = makeSeat(3, InputArea::TopRight, log);
    in->aiControlled = true;
    in->onRoundStart();
    key(true, SDLK_i);
    frame();
    EXPECT_EQ(log.take(), "O");
    key(false, SDLK_i);
    frame();
    frame();
    EXPECT_EQ(log.take(), "");
    // Claiming in order makes engine pad n play seat n, so a fourth pad is needed to reach seat 3.
    // Of the four presses below, just that pad's reaches this seat's log, hence a single O.
    ASSERT_EQ(GamepadSeats::claimLowestFreeSeat(0), 0);
    ASSERT_EQ(GamepadSeats::claimLowestFreeSeat(1), 1);
    ASSERT_EQ(GamepadSeats::claimLowestFreeSeat(2), 2);
    ASSERT_EQ(GamepadSeats::claimLowestFreeSeat(3), 3);
    padButton(true, 77, SDL_CONTROLLER_BUTTON_A); // the first pad SDL reports takes engine pad 0
    padButton(true, 78, SDL_CONTROLLER_BUTTON_X); // pad 1
    padButton(true, 79, SDL_CONTROLLER_BUTTON_B); // pad 2
    padButton(true, 80, SDL_CONTROLLER_BUTTON_Y); // pad 3: seat 3
    frame();
    EXPECT_EQ(log.take(), "O");
}

TEST_F(PlayerInputTest, PadMenuButtonsDoNotPress) {
    EdgeLog log;
    makeSeat(0, InputArea::Left, log);
    ASSERT_EQ(GamepadSeats::claimLowestFreeSeat(0), 0);
    padButton(true, 5, SDL_CONTROLLER_BUTTON_START);
    frame();
    EXPECT_EQ(log.take(), "");
}

TEST_F(PlayerInputTest, RoundEndAndPauseReleaseAHeldButton) {
    EdgeLog log;
    PlayerInput* in = makeSeat(0, InputArea::Left, log);
    fingerDown(1, 100, 300);
    frame();
    EXPECT_EQ(log.take(), "P");
    // The release is raised inside the call itself, without waiting for a frame.
    in->onRoundEnd();
    EXPECT_FALSE(in->enabled());
    EXPECT_EQ(log.take(), "R");
    in->onRoundEnd();
    EXPECT_EQ(log.take(), "") << "nothing held, nothing released";

    // The finger has been down since the start of the test, so the new round presses again on its
    // first frame.
    in->onRoundStart();
    frame();
    EXPECT_EQ(log.take(), "P");
    in->onGamePause();
    EXPECT_EQ(log.take(), "R");
    in->onGameResume();
    frame();
    EXPECT_EQ(log.take(), "P");
}

TEST_F(PlayerInputTest, PlainDisableAcrossAPauseKeepsTheState) {
    EdgeLog log;
    PlayerInput* in = makeSeat(0, InputArea::Left, log);
    fingerDown(1, 100, 300);
    frame();
    EXPECT_EQ(log.take(), "P");
    // Unlike onRoundEnd and onGamePause, a bare setEnabled(false) raises no release and keeps the
    // held state for comparison on return.
    in->setEnabled(false);
    frame();
    in->setEnabled(true);
    frame();
    EXPECT_EQ(log.take(), "") << "a finger still down gives no second press";
    in->setEnabled(false);
    fingerUp(1, 100, 300);
    frame();
    frame();
    in->setEnabled(true);
    frame();
    EXPECT_EQ(log.take(), "R") << "a finger lifted during the pause releases on the first frame back";
}

TEST_F(PlayerInputTest, FirstPadToPressTakesTheLowestFreeSeat) {
    ASSERT_EQ(GamepadSeats::claimLowestFreeSeat(0), 0); // engine pad 0 already plays seat 0
    padButton(true, 100, SDL_CONTROLLER_BUTTON_A);      // engine pad 0 again: no new seat
    frame();
    EXPECT_EQ(GamepadSeats::assignPressingPad(), -1);
    // SDL id 101 is the second pad seen, so it becomes engine pad 1 and gets seat 1, the lowest
    // one free.
    padButton(true, 101, SDL_CONTROLLER_BUTTON_B); // engine pad 1
    frame();
    EXPECT_EQ(GamepadSeats::assignPressingPad(), 1);
    EXPECT_EQ(GamepadSeats::padOf(1), 1);
    EXPECT_EQ(GamepadSeats::seatOf(1), 1);
    frame();
    EXPECT_EQ(GamepadSeats::assignPressingPad(), -1) << "only a press, not a hold, claims a seat";
    GamepadSeats::release(0);
    // Seat 1 is still taken, so the freed seat 0 goes to engine pad 5.
    EXPECT_EQ(GamepadSeats::claimLowestFreeSeat(5), 0);
}
