/*
 * Checks how group volumes combine, how snapshots glide, and what bad names or bad JSON leave
 * behind. Most tests start from gameMixer, which loads three groups and three snapshots and begins
 * in Menu. Glides advance by explicit update calls, so the expected levels can be worked out by
 * hand.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using engine::audio::AudioMixer;

namespace {

AudioMixer gameMixer() {
    AudioMixer mixer;
    mixer.load(nlohmann::json::parse(R"({
        "groups": [ {"name": "Music", "volume": 0.8},
                    {"name": "Effects"},
                    {"name": "Crowd", "parent": "Effects", "volume": 0.5} ],
        "snapshots": { "Menu":    {"Music": 1.0, "Crowd": 0.0},
                       "InGame":  {"Music": 0.4, "Crowd": 0.6},
                       "Penalty": {"Music": 0.2, "Crowd": 1.0} },
        "start": "Menu" })"));
    return mixer;
}

} // namespace

TEST(AudioMixer, GroupVolumesMultiplyDownTheTree) {
    AudioMixer mixer = gameMixer();
    EXPECT_EQ(mixer.currentSnapshot(), "Menu");
    // The starting snapshot's 1.0 wins over the group's own 0.8.
    EXPECT_FLOAT_EQ(mixer.volume("Music"), 1.0f);
    mixer.setVolume("Effects", 0.5f);
    mixer.setVolume("Crowd", 0.5f);
    mixer.setVolume(AudioMixer::kMaster, 0.5f);
    // Crowd sits under Effects, which sits under Master: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(mixer.effectiveVolume("Crowd"), 0.125f);
    EXPECT_FLOAT_EQ(mixer.effectiveVolume("Music"), 0.5f);
    // Sources with no group or an unknown one play as Master.
    EXPECT_FLOAT_EQ(mixer.effectiveVolume(""), 0.5f);
    EXPECT_FLOAT_EQ(mixer.effectiveVolume("Nope"), 0.5f);
    // Volumes are limited to 1, so 7 reads back as 1.
    mixer.setVolume("Music", 7.0f);
    EXPECT_FLOAT_EQ(mixer.volume("Music"), 1.0f);
}

TEST(AudioMixer, SnapshotTransitionGlidesOverItsTime) {
    AudioMixer mixer = gameMixer();
    ASSERT_TRUE(mixer.transitionTo("InGame", 1.0f));
    EXPECT_TRUE(mixer.isTransitioning());
    EXPECT_FLOAT_EQ(mixer.volume("Music"), 1.0f);
    mixer.update(0.5f);
    // Halfway from 1.0 to 0.4 is 0.7, and Crowd is halfway from 0.0 to 0.6.
    EXPECT_NEAR(mixer.volume("Music"), 0.7f, 1e-5f);
    EXPECT_NEAR(mixer.volume("Crowd"), 0.3f, 1e-5f);
    // This makes 1.1 s of a 1 s glide, so the levels must stop at the target and not overshoot.
    mixer.update(0.6f);
    EXPECT_FALSE(mixer.isTransitioning());
    EXPECT_FLOAT_EQ(mixer.volume("Music"), 0.4f);
    EXPECT_FLOAT_EQ(mixer.volume("Crowd"), 0.6f);
    // A group the snapshot does not name returns to its own volume.
    EXPECT_FLOAT_EQ(mixer.volume("Effects"), 1.0f);
}

TEST(AudioMixer, NewTransitionStartsFromWhereTheMixIs) {
    AudioMixer mixer = gameMixer();
    mixer.transitionTo("InGame", 1.0f);
    mixer.update(0.5f); // Crowd at 0.3
    mixer.transitionTo("Penalty", 1.0f);
    EXPECT_EQ(mixer.currentSnapshot(), "Penalty");
    EXPECT_NEAR(mixer.volume("Crowd"), 0.3f, 1e-5f);
    mixer.update(0.5f);
    // Half of the way from 0.3 to 1.0 adds 0.35, giving 0.65.
    EXPECT_NEAR(mixer.volume("Crowd"), 0.65f, 1e-5f);
    // A zero time applies the snapshot at once, with no update call.
    mixer.transitionTo("Menu", 0.0f);
    EXPECT_FLOAT_EQ(mixer.volume("Crowd"), 0.0f);
    EXPECT_FALSE(mixer.isTransitioning());
}

TEST(AudioMixer, UnknownNamesWarnAndChangeNothing) {
    AudioMixer mixer = gameMixer();
    engine::log::LogCapture log;
    EXPECT_FALSE(mixer.transitionTo("Disco", 1.0f));
    EXPECT_EQ(mixer.currentSnapshot(), "Menu");
    mixer.setVolume("Kazoo", 0.1f);
    mixer.addSnapshot("Odd", {{"Kazoo", 0.5f}});
    mixer.addGroup("Orphan", "NoParent", 0.5f);
    // One warning each for the unknown snapshot, the unknown group, the snapshot's unknown group
    // and the missing parent.
    EXPECT_EQ(log.count(engine::log::Level::Warning), 4);
    // The group is still created and plays directly under Master.
    EXPECT_FLOAT_EQ(mixer.effectiveVolume("Orphan"), 0.5f);

    log.clear();
    mixer.load(nlohmann::json::parse(R"({"groups": [{"volume": 1}, 5], "snapshots": {"A": {"Master": "loud"}}})"));
    // The group without a name, the entry that is not an object and the volume that is not a
    // number each warn.
    EXPECT_GE(log.count(engine::log::Level::Warning), 3);
    EXPECT_TRUE(mixer.hasSnapshot("A"));
    // Neither bad entry became a group, and the groups from the first load are gone.
    EXPECT_EQ(mixer.groupNames().size(), 1u);
}

TEST(AudioMixer, LoadsFromAFileAndReportsAMissingOne) {
    std::filesystem::create_directories(BUMPBALL_TEST_TMP);
    const auto file = std::filesystem::path(BUMPBALL_TEST_TMP) / "mixer.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadFile reads it.
    std::ofstream(file) << R"({"groups": [{"name": "Music"}], "snapshots": {"Quiet": {"Music": 0.1}}, "start": "Quiet"})";
    AudioMixer mixer;
    ASSERT_TRUE(mixer.loadFile(file));
    EXPECT_FLOAT_EQ(mixer.volume("Music"), 0.1f);

    engine::log::LogCapture log;
    EXPECT_FALSE(mixer.loadFile(std::filesystem::path(BUMPBALL_TEST_TMP) / "none.json"));
    EXPECT_EQ(log.count(engine::log::Level::Error), 1);
    EXPECT_FLOAT_EQ(mixer.volume("Music"), 0.1f); // a failed load keeps what was there
}
