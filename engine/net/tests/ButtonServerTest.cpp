/*
 * Drives a real server over loopback with a small WebSocket client and checks what comes out:
 * events from poll(), HTTP statuses, closed sockets and log lines. The fixture holds the config,
 * the server and the events seen; a test changes the config before startServer(), which passes it
 * on. The server works on its own thread, so results are awaited by polling repeatedly, and that
 * polling is also what brings its log lines into the capture.
 */
#include "engine/net/ButtonServer.h"
#include "engine/net/tests/WsTestClient.h"

#include "engine/core/FrameWake.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using engine::net::ButtonEvent;
using engine::net::ButtonServer;
using engine::net::ButtonServerConfig;
using nettest::waitFor;
using nettest::WsTestClient;
using namespace std::chrono_literals;

namespace {

const std::string PAGE = "<!doctype html><title>button</title>";

class ButtonServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.loopbackOnly = true;
        config.token = ButtonServer::makeToken();
        config.page = PAGE;
    }
    // ASSERT_TRUE only leaves this helper, not the test that called it, so a failed start is
    // followed by further failures there.
    void startServer() { ASSERT_TRUE(server.start(config)); }
    std::string ws() const { return "/ws?t=" + config.token; }

    // Polls until an event of the kind arrives; the events seen go to `events`.
    bool waitEvent(ButtonEvent::Kind kind, std::chrono::milliseconds wait = 3000ms) {
        // Searches the whole list, not just the new events, so one drained by an earlier wait
        // counts at once; clear the list first to wait for a fresh one.
        return waitFor(
            [&] {
                for (auto& e : server.poll()) {
                    events.push_back(e);
                }
                for (const auto& e : events) {
                    if (e.kind == kind) {
                        return true;
                    }
                }
                return false;
            },
            wait);
    }
    // A socket that said hello.
    WsTestClient greeted(const std::string& key = "k1") {
        WsTestClient c;
        // 101 is the HTTP status for the switch to WebSocket. EXPECT is used because ASSERT does
        // not compile in a function that returns a value.
        EXPECT_EQ(c.open(server.port(), ws()), 101);
        EXPECT_TRUE(c.text("h" + key));
        return c;
    }
    bool logged(const std::string& fragment) {
        return waitFor([&] {
            // Polling writes the server's log lines on this thread. The events it returns are
            // dropped, so a later waitEvent cannot find them.
            server.poll();
            return capture.contains(fragment);
        });
    }

    // Declared before the server, so it is destroyed after it and can still take lines while the
    // server shuts down.
    engine::log::LogCapture capture;
    ButtonServerConfig config;
    ButtonServer server;
    std::vector<ButtonEvent> events;
};

} // namespace

TEST(ButtonServerToken, IsLongRandomHex) {
    const std::string a = ButtonServer::makeToken();
    const std::string b = ButtonServer::makeToken();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(ButtonServerTest, ServesOnlyThePageAndOnlyWithTheToken) {
    startServer();
    WsTestClient c;
    std::string body;
    EXPECT_EQ(c.get(server.port(), "/?t=" + config.token, &body), 200);
    EXPECT_EQ(body, PAGE);
    struct Case {
        std::string target;
        std::string method;
        int status;
    };
    // A bad token on the page's own path gives 403, a good token on another path 404. Status 0
    // accepts any answer except 200.
    const std::vector<Case> refused = {
        {"/", "GET", 403},
        {"/?t=0123", "GET", 403},
        {"/?t=" + config.token + "x", "GET", 403},
        {"/index.html?t=" + config.token, "GET", 404},
        {"/../../etc/passwd?t=" + config.token, "GET", 404},
        {"/ws/?t=" + config.token, "GET", 404},
        {"/assets/?t=" + config.token, "GET", 404},
        {"/?t=" + config.token, "POST", 0},
    };
    for (const Case& item : refused) {
        body.clear();
        const int status = c.get(server.port(), item.target, &body, item.method);
        if (item.status != 0) {
            EXPECT_EQ(status, item.status) << item.target;
        } else {
            EXPECT_NE(status, 200) << item.method << " " << item.target;
        }
        // Whatever the status, a refusal must not carry the page in its body.
        EXPECT_EQ(body.find(PAGE), std::string::npos) << item.target;
    }
    EXPECT_TRUE(logged("refused a page request (wrong or missing token)"));
    EXPECT_TRUE(logged("refused a page request (unknown address)"));
}

TEST_F(ButtonServerTest, HelloPressAndReleaseArriveInOrder) {
    startServer();
    WsTestClient c = greeted("Abc123");
    ASSERT_TRUE(c.text("d"));
    ASSERT_TRUE(c.text("p"));
    ASSERT_TRUE(c.text("u"));
    ASSERT_TRUE(waitEvent(ButtonEvent::Kind::Up));
    // Four messages were sent but three events arrive, since the keep-alive yields none. Up was
    // sent last, so the others are in the list by then.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, ButtonEvent::Kind::Hello);
    EXPECT_EQ(events[0].key, "Abc123");
    EXPECT_EQ(events[1].kind, ButtonEvent::Kind::Down);
    EXPECT_EQ(events[1].connection, events[0].connection);
    EXPECT_EQ(server.openConnections(), 1);
    c.disconnect();
    ASSERT_TRUE(waitEvent(ButtonEvent::Kind::Closed));
    EXPECT_EQ(events.back().connection, events[0].connection);
    // Awaited rather than read once, so the test does not depend on whether the count drops before
    // or after the Closed event.
    EXPECT_TRUE(waitFor([&] { return server.openConnections() == 0; }));
}

namespace {
// Atomic, because a wake may come from the server's thread while the test reads the count on its
// own.
std::atomic<int> wakes{0};
void countWake() { ++wakes; }
} // namespace

TEST_F(ButtonServerTest, EveryPressWakesARestingFrameLoopButKeepAlivesDoNot) {
    // The counter outlives the fixture, so it starts from zero here.
    wakes = 0;
    engine::FrameWake::setWaker(countWake);
    startServer();
    WsTestClient c = greeted();
    // The keep-alives go out before the press, so once Up has arrived both have been handled and
    // any wake from them would be in the count.
    ASSERT_TRUE(c.text("p"));
    ASSERT_TRUE(c.text("p"));
    ASSERT_TRUE(c.text("d"));
    ASSERT_TRUE(c.text("u"));
    ASSERT_TRUE(waitEvent(ButtonEvent::Kind::Up));
    engine::FrameWake::setWaker(nullptr);
    EXPECT_EQ(wakes.load(), 3) << "hello, press and release; the two keep-alives wake nothing";
    engine::FrameWake::wake();
    EXPECT_EQ(wakes.load(), 3) << "no waker installed";
}

TEST_F(ButtonServerTest, MessagesFromTheGameReachTheSocket) {
    startServer();
    WsTestClient c = greeted();
    ASSERT_TRUE(waitEvent(ButtonEvent::Kind::Hello));
    // Two sends in a row also show that messages keep their order and are not joined into one.
    server.send(events[0].connection, "s 2");
    server.send(events[0].connection, "v 40");
    EXPECT_EQ(c.readText(), "s 2");
    EXPECT_EQ(c.readText(), "v 40");
    server.close(events[0].connection);
    EXPECT_TRUE(c.closedByServer());
    EXPECT_TRUE(waitEvent(ButtonEvent::Kind::Closed));
}

TEST_F(ButtonServerTest, SocketsWithoutTheTokenOrOnAnotherAddressAreRefused) {
    startServer();
    // Covers a missing, empty, short and one character too long token, then the right token on the
    // page's path and on an unknown one.
    const std::vector<std::string> targets = {"/ws", "/ws?t=", "/ws?t=abc", "/ws?t=" + config.token + "0",
                                              "/?t=" + config.token, "/other?t=" + config.token};
    for (const std::string& target : targets) {
        WsTestClient c;
        EXPECT_NE(c.open(server.port(), target), 101) << target;
    }
    EXPECT_TRUE(logged("refused a socket with a wrong or missing token"));
    EXPECT_TRUE(logged("refused a socket on an unknown address"));
    EXPECT_EQ(server.openConnections(), 0);
    // A refused socket leaves no event behind, not even Closed.
    EXPECT_TRUE(server.poll().empty());
}

// Each bad client is closed with a log line naming what it did; the server keeps serving.
TEST_F(ButtonServerTest, BadMessagesCloseTheSocketWithALogLine) {
    startServer();
    struct Case {
        const char* name;
        std::function<void(WsTestClient&)> send;
        const char* logged;
    };
    // Cases that start with "hk" get past the hello check, so a later rule has to close them. 65
    // bytes is one over the default limit. The flood of 300 outruns a bucket of 60 refilled at 30
    // a second unless sending it takes about (300 - 60) / 30 = 8 seconds.
    const std::vector<Case> cases = {
        {"press before hello", [](WsTestClient& c) { c.text("d"); }, "no hello first"},
        {"hello with a path for a key", [](WsTestClient& c) { c.text("h../../etc/passwd"); }, "no hello first"},
        {"hello with a format for a key", [](WsTestClient& c) { c.text("h%s%n%x"); }, "no hello first"},
        {"hello without key", [](WsTestClient& c) { c.text("h"); }, "no hello first"},
        {"unknown word", [](WsTestClient& c) { c.text("hk"); c.text("down"); }, "unknown message"},
        {"binary", [](WsTestClient& c) { c.text("hk"); c.frame(0x2, "d"); }, "binary message"},
        {"oversized", [](WsTestClient& c) { c.text("hk"); c.text(std::string(65, 'd')); }, "message over 64 bytes"},
        {"huge declared length",
         [](WsTestClient& c) { c.text("hk"); c.frame(0x1, "dddd", true, std::uint64_t{1} << 40); },
         "message over 64 bytes"},
        {"split past the limit",
         [](WsTestClient& c) {
             c.text("hk");
             // Each piece fits on its own, but 40 + 40 = 80 bytes is over the limit of 64, so the
             // size has to be counted across the whole message.
             c.frame(0x1, std::string(40, 'p'), false);
             c.frame(0x0, std::string(40, 'p'), true);
         },
         "message over 64 bytes"},
        {"flood", [](WsTestClient& c) { c.text("hk"); for (int i = 0; i < 300; ++i) c.text(i % 2 ? "u" : "d"); },
         "too many messages"},
    };
    for (const Case& item : cases) {
        // Several cases expect the same text, so a line left from an earlier one would satisfy
        // this check.
        capture.clear();
        WsTestClient c;
        ASSERT_EQ(c.open(server.port(), ws()), 101) << item.name;
        item.send(c);
        EXPECT_TRUE(c.closedByServer()) << item.name;
        EXPECT_TRUE(logged(item.logged)) << item.name;
        EXPECT_TRUE(waitFor([&] { return server.openConnections() == 0; })) << item.name;
    }
    // Still serving.
    WsTestClient good = greeted();
    EXPECT_TRUE(good.text("d"));
    events.clear();
    EXPECT_TRUE(waitEvent(ButtonEvent::Kind::Down));
}

TEST_F(ButtonServerTest, AHundredConnectsGetEightSocketsAndRefusals) {
    startServer();
    // The vector keeps the accepted sockets open while the rest try, so with the default limit of
    // 8 the other 92 are refused.
    std::vector<WsTestClient> clients(100);
    int accepted = 0;
    for (auto& c : clients) {
        if (c.open(server.port(), ws()) == 101) {
            ++accepted;
            c.text("hk");
        }
    }
    EXPECT_EQ(accepted, 8);
    EXPECT_TRUE(logged("refused a socket, already 8 connected"));
    EXPECT_TRUE(logged("further lines held back")) << "the refusals do not flood the log";
    // These sockets stay silent after their hello, so this point must be reached within the
    // default 4 idle seconds.
    EXPECT_EQ(server.openConnections(), 8);
    // A freed place can be taken again.
    for (auto& c : clients) {
        if (c.connected()) {
            c.disconnect();
            break;
        }
    }
    // The place is free only once the server has noticed the disconnect; connecting sooner could
    // be refused.
    ASSERT_TRUE(waitFor([&] { return server.openConnections() == 7; }));
    WsTestClient late;
    EXPECT_EQ(late.open(server.port(), ws()), 101);
}

TEST_F(ButtonServerTest, ASilentSocketIsClosed) {
    config.idleSeconds = 1;
    startServer();
    WsTestClient c = greeted();
    ASSERT_TRUE(waitEvent(ButtonEvent::Kind::Hello));
    // The wait is well above the one second limit, to leave room for the server's own timing.
    EXPECT_TRUE(c.closedByServer(4000ms));
    EXPECT_TRUE(waitEvent(ButtonEvent::Kind::Closed));
}

TEST_F(ButtonServerTest, ATakenPortFallsBackToTheNextOne) {
    // Lives to the end of the test and so keeps its port taken.
    ButtonServer first;
    config.port = 0;
    ASSERT_TRUE(first.start(config));
    config.port = first.port();
    config.fallbackPorts = 3;
    startServer();
    // The server may take one of the three ports after the first or any free one, so only a
    // different port is asked for, not the next number.
    EXPECT_NE(server.port(), first.port());
    EXPECT_GT(server.port(), 0);
    EXPECT_TRUE(logged("is taken, using"));
    WsTestClient c;
    EXPECT_EQ(c.get(server.port(), "/?t=" + config.token), 200);
}

TEST_F(ButtonServerTest, StopsWithSocketsOpenAndStartsAgain) {
    startServer();
    WsTestClient c = greeted();
    ASSERT_TRUE(waitEvent(ButtonEvent::Kind::Hello));
    server.stop();
    EXPECT_FALSE(server.running());
    // Nothing queued survives a stop, and the socket that was still open gives no Closed event.
    EXPECT_TRUE(server.poll().empty());
    // The config is unchanged, so ws() still carries the right token.
    startServer();
    WsTestClient again;
    EXPECT_EQ(again.open(server.port(), ws()), 101);
}
