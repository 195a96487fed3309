// A phone's real browser (headless Chromium) on the booted game's seat screen, over the
// loopback: it opens the link the QR code holds, taps the big button, and closes the tab while
// the button is held. Skips, with the reason, where Chromium cannot start.
#include "app/InitSceneLoader.h"
#include "app/tests/BootedGame.h"
#include "input/PhoneLink.h"
#include "input/PhoneSeats.h"
#include "input/tests/BrowserPhone.h"
#include "match/Player.h"
#include "app/GameState.h"
#include "app/VelkorGame.h"
#include "menus/PlayerSelectScript.h"

#include "engine/core/Log.h"
#include "engine/core/RunOptions.h"
#include "engine/net/RemoteButtons.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

bool humanIn(int seat) {
    const PlayerSelectScript* control = PlayerSelectScript::ofSeat(seat);
    const Player* p = control ? control->player() : nullptr;
    return p && !p->aiControlled();
}

bool onSeatScreen() {
    const VelkorGame* game = VelkorGame::Instance();
    const GameState* state = game ? game->currentState() : nullptr;
    return state && state->id() == GameStateID::PreGame && !InitSceneLoader::isSplashShown() &&
           PlayerSelectScript::ofSeat(0) != nullptr;
}

} // namespace

TEST(PhoneInABrowser, TapsTheSeatButtonAndLetsGoWhenTheTabCloses) {
    BrowserPhone browser;
    const auto ready = browser.answer({});
    ASSERT_TRUE(ready.has_value()) << "the browser script said nothing";
    if (ready->rfind("skip", 0) == 0) {
        GTEST_SKIP() << *ready;
    }
    ASSERT_EQ(*ready, "ready");

    engine::log::setEchoToStderr(false);
    engine::log::LogCapture log;
    const auto folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
    BootedGame game(folder, {.width = 1280, .height = 720, .beforeBoot = [](engine::Engine&) {
                                 engine::RunOptions options;
                                 bool realTime = false;
                                 PhoneLink::addOption(options, realTime);
                                 const char* argv[] = {"bumpball", "--phones"};
                                 std::ostringstream out;
                                 options.parse(2, argv, out, out);
                             }});
    ASSERT_TRUE(game.runUntil([] { return onSeatScreen(); }, 600));
    ASSERT_TRUE(PhoneLink::running()) << "--phones starts the server with the game";
    ASSERT_TRUE(log.contains("join: " + PhoneLink::joinUrl()));

    // The link from the code, on the loopback.
    const std::string url = std::regex_replace(PhoneLink::joinUrl(), std::regex("^http://[0-9.]+:"), "http://127.0.0.1:");
    auto frame = [&] { game.frames(1); };
    auto runUntil = [&](const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until && !done()) {
            frame();
        }
        return done();
    };

    EXPECT_EQ(browser.ask("open " + url, frame), "ok player 1 - red");
    EXPECT_TRUE(log.contains("phone: seat 0"));
    EXPECT_EQ(PhoneSeats::seatOf(PhoneSeats::connectionOf(0)), 0);

    EXPECT_EQ(browser.ask("down", frame), "ok");
    ASSERT_TRUE(runUntil([] { return PhoneSeats::isPhoneHeld(0); })) << "the game sees seat 0 pressed";
    EXPECT_TRUE(humanIn(0)) << "the press joins the seat, as a key press would";
    EXPECT_EQ(browser.ask("up", frame), "ok");
    ASSERT_TRUE(runUntil([] { return !PhoneSeats::isPhoneHeld(0); })) << "and released";
    EXPECT_TRUE(humanIn(0));

    // Several fingers are one button: it goes up only when the last one lifts.
    EXPECT_EQ(browser.ask("fingers 2", frame), "ok");
    ASSERT_TRUE(runUntil([] { return PhoneSeats::isPhoneHeld(0); }));
    EXPECT_EQ(browser.ask("fingers 1", frame), "ok");
    for (int i = 0; i < 30; ++i) {
        frame();
        EXPECT_TRUE(PhoneSeats::isPhoneHeld(0)) << "one finger still holds it";
    }
    EXPECT_EQ(browser.ask("fingers 0", frame), "ok");
    ASSERT_TRUE(runUntil([] { return !PhoneSeats::isPhoneHeld(0); }));

    // The game drops the connection; the page comes back by itself to the same seat.
    const int first = PhoneSeats::connectionOf(0);
    engine::net::RemoteButtons::current()->server().close(first);
    EXPECT_TRUE(runUntil([&] { return PhoneSeats::hasPhone(0) && PhoneSeats::connectionOf(0) != first; }))
        << "the page reconnects and takes its seat again";
    // The page shows its seat once the game's answer reached it.
    std::optional<std::string> shown;
    for (int i = 0; i < 100 && shown != "ok player 1 - red"; ++i) {
        shown = browser.ask("text", frame);
    }
    EXPECT_EQ(shown, "ok player 1 - red");

    const auto shot = folder / "phone-page.png";
    EXPECT_EQ(browser.ask("shot " + shot.string(), frame), "ok");
    EXPECT_TRUE(std::filesystem::exists(shot));

    EXPECT_EQ(browser.ask("down", frame), "ok");
    ASSERT_TRUE(runUntil([] { return PhoneSeats::isPhoneHeld(0); }));
    EXPECT_EQ(browser.ask("close", frame), "ok");
    EXPECT_TRUE(runUntil([] { return !PhoneSeats::isPhoneHeld(0) && !PhoneSeats::hasPhone(0); }))
        << "closing the tab while held lets the button go and frees the seat";
    engine::log::setEchoToStderr(true);
}
