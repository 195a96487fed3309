// The graphics setting: first run, switching, notifying and remembering.
#include "persistence/GameQuality.h"

#include "TestDataFolder.h"

#include "engine/render/QualitySettings.h"

#include <vector>

namespace {

// Each test starts from a known state of static settings that outlive it. The reset and the
// recording listener are set up before a test acts, so `heard` holds the flags in the order they
// were sent, true meaning low quality.
class GameQualityTest : public TestDataFolder {
protected:
    void SetUp() override {
        TestDataFolder::SetUp();
        GameQuality::resetForNewRun();
        // Level 3 and rate 0 match no result the tests expect (1 or 2, 30 or 60), so a passing
        // check proves that the code under test applied the value.
        engine::QualitySettings::setQualityLevel(3);
        engine::QualitySettings::setTargetFrameRate(0);
        GameQuality::gameQualityChanged.add(&key, [this](bool low) { heard.push_back(low); });
    }
    void TearDown() override {
        // The listener captures `this`, and the event is static, so it must go before the fixture
        // is destroyed.
        GameQuality::gameQualityChanged.remove(&key);
        GameQuality::resetForNewRun();
        engine::QualitySettings::setQualityLevel(engine::QualitySettings::kHigh);
        TestDataFolder::TearDown();
    }

    static int level() { return engine::QualitySettings::qualityLevel(); }
    static int fps() { return engine::QualitySettings::targetFrameRate(); }

    // Only the address matters: it identifies this fixture's listener when adding and removing it.
    const char key = 0;
    std::vector<bool> heard;
};

} // namespace

TEST_F(GameQualityTest, FirstRunIsHighQualityAtSixtyFramesAndWritesNothing) {
    EXPECT_FALSE(GameQuality::isUsingLowQuality());
    GameQuality::initLevel();
    EXPECT_EQ(level(), GameQuality::QUALITY_MOBILE_HIGH);
    EXPECT_EQ(fps(), 60);
    // `initLevel` notifies even when nothing was switched, which is why later tests clear `heard`
    // after calling it.
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(exists("quality"));
}

TEST_F(GameQualityTest, SwitchingToLowSavesAppliesAndTellsEveryListenerOnce) {
    GameQuality::initLevel();
    heard.clear();
    GameQuality::setUsingLowQuality(true);
    EXPECT_TRUE(exists("quality"));
    EXPECT_EQ(level(), GameQuality::QUALITY_SHARED_LOW);
    EXPECT_EQ(fps(), 30);
    EXPECT_EQ(heard, std::vector<bool>{true});

    // The next run starts low.
    GameQuality::resetForNewRun();
    // Puts the level back to high by hand, so the low level seen below can only come from the
    // saved record.
    engine::QualitySettings::setQualityLevel(engine::QualitySettings::kHigh);
    GameQuality::initLevel();
    EXPECT_TRUE(GameQuality::isUsingLowQuality());
    EXPECT_EQ(level(), GameQuality::QUALITY_SHARED_LOW);
}

TEST_F(GameQualityTest, NextQualityTwiceComesBackAndNotifiesTwice) {
    GameQuality::initLevel();
    heard.clear();
    GameQuality::setNextQuality();
    EXPECT_EQ(level(), 1);
    GameQuality::setNextQuality();
    EXPECT_FALSE(GameQuality::isUsingLowQuality());
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(fps(), 60);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(GameQualityTest, InitLevelSubscribesOnceAndClearListenerStopsApplying) {
    GameQuality::initLevel();
    GameQuality::initLevel(); // the splash and the main scene both ask
    // A second subscription by `initLevel` would make this 3.
    EXPECT_EQ(GameQuality::gameQualityChanged.listenerCount(), 2u); // ours and the level's
    GameQuality::clearListener();
    GameQuality::setUsingLowQuality(true);
    EXPECT_EQ(level(), 2) << "nothing applies the level any more";
    // The event itself still fires: only the level's listener was removed, not the fixture's.
    EXPECT_TRUE(heard.back());
}

TEST_F(GameQualityTest, AnUnreadableRecordMeansHighQuality) {
    // Three bytes are too short even for the stream header, so the setting falls back to the same
    // result as a first run.
    writeBytes("quality", {0x00, 0x01, 0x02});
    GameQuality::initLevel();
    EXPECT_FALSE(GameQuality::isUsingLowQuality());
    EXPECT_EQ(level(), 2);
}
