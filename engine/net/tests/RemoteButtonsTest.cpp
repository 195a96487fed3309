/*
 * Runs RemoteButtons against a real loopback server and one client, with pump() called by hand in
 * place of an engine's input step. SetUp leaves a greeted connection behind, so a test starts with
 * its number known and its button up. Every pump counts as one frame, so what a test sends between
 * two pumps decides which frame sees it.
 */
#include "engine/net/RemoteButtons.h"
#include "engine/net/tests/WsTestClient.h"

#include <gtest/gtest.h>

using engine::net::ButtonEvent;
using engine::net::RemoteButtons;
using nettest::waitFor;
using nettest::WsTestClient;

namespace {

struct RemoteButtonsTest : ::testing::Test {
    void SetUp() override {
        engine::net::ButtonServerConfig config;
        config.loopbackOnly = true;
        config.token = "t0k";
        ASSERT_TRUE(buttons.server().start(config));
        ASSERT_EQ(client.open(buttons.server().port(), "/ws?t=t0k"), 101);
        client.text("hphone");
        ASSERT_TRUE(pumpUntil(ButtonEvent::Kind::Hello));
        // pumpUntil returns right after the pump that drained the hello, so the event is still in
        // frameEvents().
        connection = buttons.frameEvents().front().connection;
    }
    // Pumps "frames" until one drains an event of the kind.
    bool pumpUntil(ButtonEvent::Kind kind) {
        return waitFor([&] {
            // Each try is a whole frame: the next pump replaces frameEvents() and ends any put-off
            // release.
            buttons.pump();
            for (const auto& e : buttons.frameEvents()) {
                if (e.kind == kind) {
                    return true;
                }
            }
            return false;
        });
    }
    RemoteButtons buttons;
    WsTestClient client;
    int connection = 0;
};

} // namespace

TEST_F(RemoteButtonsTest, HeldBetweenPressAndRelease) {
    client.text("d");
    ASSERT_TRUE(pumpUntil(ButtonEvent::Kind::Down));
    EXPECT_TRUE(buttons.held(connection));
    // A frame without events must leave the button held.
    buttons.pump();
    EXPECT_TRUE(buttons.held(connection));
    client.text("u");
    ASSERT_TRUE(pumpUntil(ButtonEvent::Kind::Up));
    // The press came in an earlier frame, so the release counts at once instead of a frame later.
    EXPECT_FALSE(buttons.held(connection));
}

TEST_F(RemoteButtonsTest, ATapWithinOneFrameIsHeldForThatFrame) {
    client.text("d");
    client.text("u");
    // Both arrive before the next drain.
    ASSERT_TRUE(waitFor([&] { return buttons.server().openConnections() == 1; }));
    // Looking into the queue would drain it, so a pause gives both messages time to arrive for the
    // same pump.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    buttons.pump();
    ASSERT_EQ(buttons.frameEvents().size(), 2u);
    EXPECT_TRUE(buttons.held(connection)) << "the press is seen";
    buttons.pump();
    EXPECT_FALSE(buttons.held(connection)) << "the release follows a frame later";
}

TEST_F(RemoteButtonsTest, ALostConnectionLetsGoAtOnce) {
    client.text("d");
    ASSERT_TRUE(pumpUntil(ButtonEvent::Kind::Down));
    ASSERT_TRUE(buttons.held(connection));
    client.disconnect();
    ASSERT_TRUE(pumpUntil(ButtonEvent::Kind::Closed));
    EXPECT_FALSE(buttons.held(connection));
}

TEST_F(RemoteButtonsTest, TheHookSeesEachFramesEvents) {
    int calls = 0;
    std::size_t seen = 0;
    buttons.onEvents = [&](const std::vector<ButtonEvent>& events) {
        ++calls;
        seen += events.size();
    };
    // SetUp has already drained the hello, so this frame has no events.
    buttons.pump();
    EXPECT_EQ(calls, 0) << "not called for an empty frame";
    client.text("d");
    ASSERT_TRUE(pumpUntil(ButtonEvent::Kind::Down));
    // The wait may have pumped several empty frames, and none of them adds a call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 1u);
}
