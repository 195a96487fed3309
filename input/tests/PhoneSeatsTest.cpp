/*
 * Tests phones as seat buttons over real WebSocket connections to a server on this machine. A
 * client sends h and its key to ask for a seat, then d and u for press and release; it is told s
 * with a seat and a colour, w to wait, or v with a vibration pattern. Messages take effect while
 * the engine runs frames, so the waiting helpers keep stepping it, and a test must not expect an
 * effect straight after sending. The later tests cover PhoneLink, which starts the server for the
 * game and stores the switch.
 */
#include "InputTestWorld.h"

#include "engine/net/tests/WsTestClient.h"
#include "input/GamepadSeats.h"
#include "input/PhoneLink.h"
#include "input/PhoneSeats.h"
#include "input/PlayerInput.h"

#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/RunOptions.h"
#include "engine/net/RemoteButtons.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <sstream>
#include <thread>

using engine::net::RemoteButtons;
using nettest::WsTestClient;
using namespace std::chrono_literals;

namespace {

class PhoneSeatsTest : public InputTestWorld {
protected:
    void SetUp() override {
        // The base goes first, because installIn() needs the engine it creates.
        InputTestWorld::SetUp();
        buttons = &RemoteButtons::installIn(*eng);
        engine::net::ButtonServerConfig config;
        config.loopbackOnly = true;
        config.token = "tok";
        ASSERT_TRUE(buttons->server().start(config));
        // Set before any client connects, so no event arrives without a handler.
        buttons->onEvents = &PhoneSeats::onEvents;
    }

    // Runs frames until the condition holds (the phones answer in real time).
    bool frameUntil(const std::function<bool()>& done, std::chrono::milliseconds wait = 3000ms) {
        // A frame runs before each check, so even a condition that already holds is judged after
        // one more step. The short sleep leaves the network time to deliver.
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            frame();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // The next thing the game tells a phone, running frames meanwhile.
    std::optional<std::string> answer(WsTestClient& c, std::chrono::milliseconds wait = 3000ms) {
        // readText() itself waits up to 5 ms a round, so no extra sleep is needed. Tests also use
        // an empty result to show that a phone was told nothing for the whole wait.
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            frame();
            if (auto text = c.readText(5ms)) {
                return text;
            }
        }
        return std::nullopt;
    }
    // A phone that said hello and was given a seat (or told to wait).
    std::unique_ptr<WsTestClient> phone(const std::string& key, std::string* told = nullptr) {
        auto c = std::make_unique<WsTestClient>();
        // 101 is the HTTP status for a switch to WebSocket; the token must be the one given to the
        // server in SetUp().
        EXPECT_EQ(c->open(buttons->server().port(), "/ws?t=tok"), 101);
        c->text("h" + key);
        // Waiting for the answer here settles one phone's seat before the next phone asks, which
        // makes the order of seats in the tests predictable.
        const auto said = answer(*c);
        EXPECT_TRUE(said.has_value()) << key;
        if (told) {
            *told = said.value_or("");
        }
        return c;
    }
    // The string gathers P for each press and R for each release, so a test sees the number of
    // edges as well as their order: "PR" is exactly one press and one release.
    PlayerInput* seat(int index, std::string& edges) {
        auto* in = engine::createObject("Seat" + std::to_string(index))->addComponent<PlayerInput>();
        in->playerIndex = index;
        in->inputArea = InputArea::Left;
        in->pressedEvent.add(this, [&edges] { edges += 'P'; });
        in->releasedEvent.add(this, [&edges] { edges += 'R'; });
        in->onRoundStart();
        return in;
    }

    RemoteButtons* buttons = nullptr;
};

} // namespace

TEST_F(PhoneSeatsTest, APhoneIsOneMoreSourceOfTheSeatsButton) {
    std::string edges;
    seat(0, edges);
    std::string told;
    auto p = phone("one", &told);
    EXPECT_EQ(told, "s 0 #db2433");
    p->text("d");
    ASSERT_TRUE(frameUntil([&] { return edges == "P"; }));
    // C is the default key of seat 0, so the button now has two holders.
    key(true, SDLK_c);
    frame();
    p->text("u");
    // The phone's release must not show in the edges, so the test waits on the phone's own state.
    // The frame after it gives a wrong release the chance to appear.
    ASSERT_TRUE(frameUntil([&] { return !PhoneSeats::isPhoneHeld(0); }));
    frame();
    EXPECT_EQ(edges, "P") << "the key still holds the button";
    key(false, SDLK_c);
    frame();
    EXPECT_EQ(edges, "PR");
}

TEST_F(PhoneSeatsTest, ALostConnectionReleasesTheHeldButton) {
    std::string edges;
    seat(0, edges);
    auto p = phone("one");
    p->text("d");
    ASSERT_TRUE(frameUntil([&] { return edges == "P"; }));
    // No u was sent, so the R can only come from the lost connection.
    p->disconnect();
    ASSERT_TRUE(frameUntil([&] { return edges == "PR"; }));
    EXPECT_FALSE(PhoneSeats::hasPhone(0));
}

TEST_F(PhoneSeatsTest, PhonesTakeTheLowestFreeSeatAndWaitWhenAllAreTaken) {
    engine::log::LogCapture log;
    // With seat 0 gone to the pad, three phones fill seats 1 to 3 and the fourth has to wait.
    ASSERT_EQ(GamepadSeats::claimLowestFreeSeat(3), 0); // a pad already plays seat 0
    std::string told;
    auto a = phone("a", &told);
    EXPECT_EQ(told, "s 1 #4dadff");
    auto b = phone("b", &told);
    EXPECT_EQ(told, "s 2 #db2433");
    auto c = phone("c", &told);
    EXPECT_EQ(told, "s 3 #4dadff");
    auto d = phone("d", &told);
    EXPECT_EQ(told, "w");
    EXPECT_TRUE(frameUntil([&] { return log.contains("phone: seat 3"); }));
    EXPECT_EQ(GamepadSeats::claimLowestFreeSeat(4), -1) << "a pad skips the phones' seats too";

    b->disconnect();
    EXPECT_EQ(answer(*d), "s 2 #db2433") << "the waiting phone takes the freed seat";
    // The dropped phone comes back: its seat is gone, so it waits.
    b = phone("b", &told);
    EXPECT_EQ(told, "w");
    // The returning phone now gets seat 1 and not its old seat 2, which the waiting phone holds.
    a->disconnect();
    EXPECT_EQ(answer(*b), "s 1 #4dadff");
}

TEST_F(PhoneSeatsTest, APhonePassesOverSeatsSomebodyPlaysByKeyWhileAnEmptyOneIsLeft) {
    // Seats 0 and 1 count as played by key, so the phones get 2, then 3, and only then 0.
    PhoneSeats::isSeatTaken = [](int _seat) { return _seat == 0 || _seat == 1; };
    std::string told;
    auto a = phone("a", &told);
    EXPECT_EQ(told, "s 2 #db2433");
    auto b = phone("b", &told);
    EXPECT_EQ(told, "s 3 #4dadff");
    auto c = phone("c", &told);
    EXPECT_EQ(told, "s 0 #db2433") << "then the taken ones, lowest first";
}

TEST_F(PhoneSeatsTest, AReconnectingPhoneGetsItsSeatBack) {
    auto a = phone("a");
    std::string told;
    auto b = phone("b", &told);
    ASSERT_EQ(told, "s 1 #4dadff");
    b->disconnect();
    // Waits until the game has noticed the loss, so that the same key comes back to a free seat.
    ASSERT_TRUE(frameUntil([&] { return !PhoneSeats::hasPhone(1); }));
    auto again = phone("b", &told);
    EXPECT_EQ(told, "s 1 #4dadff");
    a->disconnect();
    ASSERT_TRUE(frameUntil([&] { return !PhoneSeats::hasPhone(0); }));
    // The phone that came back still holds seat 1, so a new key gets the seat the first phone
    // left.
    auto newcomer = phone("c", &told);
    EXPECT_EQ(told, "s 0 #db2433");
}

TEST_F(PhoneSeatsTest, VibrationsReachOnlyTheSeatsPhoneAndOnlyAsNumbers) {
    auto a = phone("a");
    auto b = phone("b");
    // Only the first of these three calls may reach a phone: the second pattern is not made of
    // numbers and the third is empty. The silence checked afterwards on both phones shows that the
    // other two were dropped.
    PhoneSeats::vibrate(1, "80,40,80");
    PhoneSeats::vibrate(1, "$(reboot)");
    PhoneSeats::vibrate(0, "");
    EXPECT_EQ(answer(*b), "v 80,40,80");
    EXPECT_EQ(answer(*b, 300ms), std::nullopt);
    EXPECT_EQ(answer(*a, 300ms), std::nullopt);
    // A dribble's many touches buzz once.
    PhoneSeats::buzzKick(0);
    // No frame runs between the two kicks, so they fall together and the phone gets a single v 30.
    PhoneSeats::buzzKick(0);
    PhoneSeats::buzzKick(2); // no phone there
    EXPECT_EQ(answer(*a), "v 30");
    EXPECT_EQ(answer(*a, 100ms), std::nullopt);
}

// The real start: page from the assets, a fresh token, the link in the log.
TEST_F(PhoneSeatsTest, TheLinkStartsWithTheGameAndServesThePage) {
    // The fixture's own server makes way for the one PhoneLink starts.
    buttons->stop();
    engine::Resources::setRoot(BUMPBALL_ASSETS_DIR);
    engine::log::LogCapture log;
    ASSERT_TRUE(PhoneLink::start());
    // The groups catch the host, the port and a token of 32 hex digits; the last two are used
    // below to fetch the page as a phone would.
    const std::regex joinLine(R"(join: http://([0-9.]+):([0-9]+)/\?t=([0-9a-f]{32}))");
    std::smatch m;
    std::string line;
    for (const auto& l : log.lines()) {
        if (l.text.rfind("join: ", 0) == 0) {
            line = l.text;
        }
    }
    ASSERT_TRUE(std::regex_match(line, m, joinLine)) << line;
    EXPECT_EQ(line, "join: " + PhoneLink::joinUrl());
    WsTestClient c;
    std::string body;
    EXPECT_EQ(c.get(std::stoi(m[2]), "/?t=" + m[3].str(), &body), 200);
    EXPECT_NE(body.find("<!doctype html>"), std::string::npos);
    EXPECT_EQ(body.find("http://"), std::string::npos) << "the page asks nothing of the outside";
    EXPECT_EQ(body.find("https://"), std::string::npos);
    PhoneLink::stop();
    EXPECT_FALSE(PhoneLink::running());
    EXPECT_TRUE(PhoneLink::joinUrl().empty());
}

TEST_F(PhoneSeatsTest, TheSwitchIsStoredAndTheFlagCountsForOneRun) {
    buttons->stop();
    EXPECT_FALSE(PhoneLink::isSwitchedOn()) << "off unless switched on";
    EXPECT_FALSE(PhoneLink::wanted());
    engine::RunOptions options;
    bool realTime = false;
    PhoneLink::addOption(options, realTime);
    const char* argv[] = {"bumpball", "--phones"};
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(options.parse(2, argv, out, err).outcome, engine::RunOptions::Outcome::Run);
    EXPECT_TRUE(PhoneLink::wanted());
    EXPECT_TRUE(realTime);
    // Stands for the next run of the game: the flag from the command line is forgotten, while the
    // switch set further down has to survive the same call.
    PhoneLink::resetForNewRun();
    EXPECT_FALSE(PhoneLink::wanted());

    engine::Resources::setRoot(BUMPBALL_ASSETS_DIR);
    PhoneLink::setSwitchedOn(true);
    PhoneLink::resetForNewRun();
    EXPECT_TRUE(PhoneLink::isSwitchedOn()) << "read back from its record";
    PhoneLink::setSwitchedOn(false);
    EXPECT_FALSE(PhoneLink::running());
    PhoneLink::resetForNewRun();
    EXPECT_FALSE(PhoneLink::isSwitchedOn());
}

// While one phone holds its button, others attack: wrong tokens, floods, oversized and broken
// frames, a hundred connects. The game keeps running frames, the held seat stays held, and
// no attacker keeps a seat.
TEST_F(PhoneSeatsTest, HostileClientsLeaveTheSeatsRight) {
    engine::log::LogCapture log;
    std::string edges;
    seat(0, edges);
    auto good = phone("good");
    good->text("d");
    ASSERT_TRUE(frameUntil([&] { return edges == "P"; }));

    // Read here, before the thread starts, so the worker touches only its own clients and the done
    // flag.
    const int port = buttons->server().port();
    std::atomic<bool> done{false};
    std::thread attack([&] {
        // Each round uses a new key and sends 300 messages, d and u in turn, then gives the server
        // up to a second to hang up.
        for (int i = 0; i < 3; ++i) {
            WsTestClient c;
            if (c.open(port, "/ws?t=tok") == 101) {
                c.text("hflood" + std::to_string(i));
                for (int j = 0; j < 300; ++j) {
                    c.text(j % 2 ? "u" : "d");
                }
                c.closedByServer(1000ms);
            }
        }
        // One message of 200 bytes, over the limit of 64; one whose bytes are not valid UTF-8; and
        // one with two commands joined by a line break.
        for (const std::string& bad : {std::string(200, 'd'), std::string("\xff\xfe"), std::string("d\nu")}) {
            WsTestClient c;
            if (c.open(port, "/ws?t=tok") == 101) {
                c.text("hbad");
                c.text(bad);
                c.closedByServer(1000ms);
            }
        }
        for (int i = 0; i < 20; ++i) {
            WsTestClient c;
            c.open(port, "/ws?t=guess" + std::to_string(i));
        }
        std::vector<WsTestClient> crowd(100);
        for (auto& c : crowd) {
            c.open(port, "/ws?t=tok");
        }
        // Set while the hundred clients still exist, so the loop below has checked the held seat
        // through all of their connects.
        done = true;
    });
    int frames = 0;
    // Frames and expectations stay on this thread; the worker only makes traffic.
    while (!done) {
        frame();
        ++frames;
        EXPECT_TRUE(PhoneSeats::isPhoneHeld(0)) << "the held seat never lets go";
        std::this_thread::sleep_for(1ms);
    }
    attack.join();
    // The refused clients may have held seats for a while, so the test allows time for them to be
    // freed.
    ASSERT_TRUE(frameUntil([&] { return !PhoneSeats::hasPhone(1) && !PhoneSeats::hasPhone(2); }));
    EXPECT_GT(frames, 0);
    EXPECT_EQ(edges, "P") << "no stray edges on the held seat";
    EXPECT_FALSE(PhoneSeats::hasPhone(3));
    // Each line answers one kind of bad client, which shows that the server met that case and did
    // not merely miss it.
    EXPECT_TRUE(log.contains("too many messages"));
    EXPECT_TRUE(log.contains("message over 64 bytes"));
    EXPECT_TRUE(log.contains("unknown message"));
    EXPECT_TRUE(log.contains("wrong or missing token"));
    // The good phone's release still arrives, so its connection lived through all of this.
    good->text("u");
    EXPECT_TRUE(frameUntil([&] { return edges == "PR"; }));
}
