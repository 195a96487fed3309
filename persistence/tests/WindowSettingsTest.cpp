// The remembered game window: the record "window" and the checks on what it holds.
#include "TestDataFolder.h"
#include "persistence/WindowSettings.h"
#include "persistence/WindowSettingsContainer.h"

#include "engine/platform/DesktopRun.h"

#include <gtest/gtest.h>

namespace {

using engine::platform::WindowPlacement;

class WindowSettingsTest : public TestDataFolder {};

TEST_F(WindowSettingsTest, FirstRunOpensTheDefaultWindowAndWritesNothing) {
    EXPECT_EQ(WindowSettings::load(), WindowPlacement{});
    EXPECT_FALSE(exists("window"));
}

TEST_F(WindowSettingsTest, SizeFullScreenAndDisplaySurviveARestart) {
    const WindowPlacement last{1600, 900, true, 1};
    engine::platform::DesktopOptions desktop;
    WindowSettings::attachTo(desktop);
    // Goes through the callbacks that attachTo installed, the way the desktop run would, instead
    // of calling WindowSettings directly.
    desktop.savePlacement(last);
    EXPECT_TRUE(exists("window"));
    EXPECT_EQ(desktop.loadPlacement(), last);
}

TEST_F(WindowSettingsTest, ACorruptFileGivesTheDefaultWindowAndIsKeptAside) {
    writeBytes("window", {0x00, 0x01, 0x00, 0x00, 0xff, 0x13, 0x37});
    engine::log::LogCapture log;
    EXPECT_EQ(WindowSettings::load(), WindowPlacement{});
    EXPECT_TRUE(exists("window.corrupt"));
    EXPECT_TRUE(log.contains("window"));
}

// Writes each record through the container, which stores the numbers as they are, so the checks in
// WindowSettings::load() are what the results show.
TEST_F(WindowSettingsTest, UnusableValuesFallBackToTheDefaultsOneByOne) {
    struct Case {
        int width, height, display;
        WindowPlacement expected;
    };
    // Width and height stand or fall together: -5 x 700 becomes 1280 x 720, not 1280 x 700. The
    // display is judged separately, so 2 survives beside a rejected size, and -3 becomes 0 beside
    // an accepted 1024 x 768. Full screen stays as stored throughout.
    const Case cases[] = {
        {-5, 700, 0, {1280, 720, true, 0}},
        {100000, 700, 2, {1280, 720, true, 2}},
        {100, 100, 0, {1280, 720, true, 0}},
        {1024, 768, -3, {1024, 768, true, 0}},
    };
    for (const Case& c : cases) {
        WindowSettingsContainer record;
        record.path = "window";
        record.width = c.width;
        record.height = c.height;
        record.fullScreen = true;
        record.display = c.display;
        ASSERT_TRUE(record.save());
        EXPECT_EQ(WindowSettings::load(), c.expected) << c.width << "x" << c.height << " on " << c.display;
    }
}

} // namespace
