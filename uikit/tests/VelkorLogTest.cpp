/*
 * Checks the static log through its public calls: a logged line is stored with a timestamp, raises
 * the update event and appears in the engine log and the joined output. Stored lines outlive a
 * test, so the fixture clears them before and after each one.
 */
#include "uikit/VelkorLog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class VelkorLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelkorLog::resetForNewRun();
        eng = std::make_unique<engine::Engine>(engine::Engine::Config{});
    }
    void TearDown() override { VelkorLog::resetForNewRun(); }
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(VelkorLogTest, WithoutAConsoleTheLineIsKeptStampedAndWrittenToTheLog) {
    engine::log::LogCapture log;
    // Thirty frames bring the clock to about 0.5 s, the timestamp expected below.
    eng->run(30);
    int updates = 0;
    VelkorLog::logUpdatedEvent.add(&updates, [&] { ++updates; });
    VelkorLog::Log("kick-off");
    ASSERT_EQ(VelkorLog::lines().size(), 1u);
    EXPECT_EQ(VelkorLog::lines()[0].text, "kick-off");
    EXPECT_NEAR(VelkorLog::lines()[0].timestamp, 0.5f, 0.02f);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log.contains("kick-off"));
    EXPECT_NE(VelkorLog::getFullOutput().find("kick-off\n"), std::string::npos);
}

TEST_F(VelkorLogTest, OnlyTheNewestLinesAreKept) {
    const int total = VelkorLog::MAX_LOG_LENGTH + 5;
    engine::log::setEchoToStderr(false);
    for (int i = 0; i < total; ++i) {
        VelkorLog::Log("line " + std::to_string(i));
    }
    engine::log::setEchoToStderr(true);
    ASSERT_EQ(VelkorLog::lines().size(), static_cast<std::size_t>(VelkorLog::MAX_LOG_LENGTH));
    EXPECT_EQ(VelkorLog::lines().front().text, "line 5");
    EXPECT_EQ(VelkorLog::lines().back().text, "line " + std::to_string(total - 1));
    const std::string output = VelkorLog::getFullOutput();
    EXPECT_EQ(output.find("line 4\n"), std::string::npos);
    EXPECT_NE(output.find("line 5\n"), std::string::npos);
}

} // namespace
