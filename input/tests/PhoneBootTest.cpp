// The stored phones switch in the booted game: on, a run with a window starts the server with
// the game; a headless run leaves it off unless --phones asks.
#include "app/tests/BootedGame.h"
#include "input/PhoneLink.h"
#include "persistence/BoolContainer.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

void storeSwitch(bool _on) {
    auto record = DataContainer::create<BoolContainer>(PhoneLink::RECORD_PATH);
    record->data = _on;
    ASSERT_TRUE(record->save());
}

class PhoneBoot : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override {
        engine::Application::setHeadless(true);
        engine::log::setEchoToStderr(true);
    }
};

} // namespace

TEST_P(PhoneBoot, TheStoredSwitchStartsPhonesWithAWindowedGame) {
    const bool headless = GetParam();
    engine::log::setEchoToStderr(false);
    engine::log::LogCapture log;
    const auto folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
    BootedGame game(folder, {.beforeBoot = [headless](engine::Engine&) {
                                 storeSwitch(true);
                                 engine::Application::setHeadless(headless);
                             }});
    game.frames(120);
    EXPECT_EQ(PhoneLink::running(), !headless);
    EXPECT_EQ(log.count("join: http://"), headless ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(WindowOrNot, PhoneBoot, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& _case) { return _case.param ? "Headless" : "Windowed"; });
