// The fuzzer's seed corpus is the set of files the game writes. This test keeps the committed
// copies in step with the writer; with BUMPBALL_WRITE_NRBF_CORPUS=<folder> it writes them afresh.
#include "RecordSamples.h"
#include "persistence/AudioSettingsContainer.h"
#include "persistence/BoolContainer.h"
#include "persistence/DateTimerContainer.h"
#include "persistence/IntContainer.h"
#include "persistence/KeybindingsContainer.h"
#include "persistence/OptionSwitchesContainer.h"
#include "persistence/PhysicsSettingsContainer.h"
#include "persistence/RecordCodec.h"
#include "persistence/StringContainer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// `name` serves as the file name in the corpus. The record is held through its base class because
// the files contain different record types.
struct GameFile {
    std::string name;
    std::unique_ptr<DataContainer> record;
};

// Sets the path before `fill` runs; without a `fill` the record keeps its defaults. T has to be
// spelled out by the caller: a lambda converts to the function pointer, but T cannot be deduced
// from it.
template <class T>
GameFile file(const std::string& name, void (*fill)(T&) = nullptr) {
    auto record = std::make_unique<T>();
    record->path = name;
    if (fill) {
        fill(*record);
    }
    return {name, std::move(record)};
}

// These numbers end up in the committed `default.velkorpsc`. Changing one makes the comparison
// fail until the corpus is written again.
void physicsDefaults(PhysicsSettingsContainer& p) {
    p.bumpMaxForce = 100;
    p.bumpMinForce = 90;
    p.velocityForceMultiplierBall = 25;
    p.maxStunForce = 750;
    p.minStunForce = 100;
    p.bumpMaxForceTenor = 500;
    p.bumpMinForceTenor = 300;
    p.rotationSlowDown = 1;
    p.velocityForceMultiplierTenor = 250;
    p.stunRotateSpeedLimit = 0;
    p.minRotateSpeedLimit = 3.5f;
    p.maxRotateSpeedLimit = 5.5f;
    p.moveForce = 40;
    p.rotateForce = 1;
    p.tenorMass = 100;
    p.tenorDrag = 3;
    p.tenorAngularDrag = 0.5f;
    p.tenorFloorDynamiceFriction = 0.6f;
    p.tenorFloorStaticFriction = 0.1f;
    p.tenorFloorBounciness = 0;
    p.tenorDynamiceFriction = 0.25f;
    p.tenorStaticFriction = 0.5f;
    p.tenorBounciness = 0.2f;
    p.ballMass = 25;
    p.ballDrag = 1.1f;
    p.ballAngularDrag = 0.35f;
    p.ballMaxAngularVelocity = 20;
    p.ballForceMode = 1;
    p.tenorForceMode = 1;
    p.wallbumpForce = 3;
    p.wallPushForce = 80;
    p.cameraFollowMode = PhysicsFollowMode::followFull;
    p.useGoalAnimations = BooleanAsEnum::True;
    p.useLowQualityBall = BooleanAsEnum::False;
}

// Contents must be the same on each run, so the timer gets a fixed tick count instead of the
// current time.
std::vector<GameFile> gameFiles() {
    std::vector<GameFile> files;
    files.push_back(file<IntContainer>("StartCount", [](IntContainer& r) { r.data = 1; }));
    files.push_back(file<BoolContainer>("TutorialPlayed", [](BoolContainer& r) { r.data = true; }));
    files.push_back(file<BoolContainer>("quality"));
    files.push_back(file<AudioSettingsContainer>("sndsetup", [](AudioSettingsContainer& r) { r.isMutedMusic = true; }));
    files.push_back(file<KeybindingsContainer>("keybindings"));
    files.push_back(file<OptionSwitchesContainer>("options", [](OptionSwitchesContainer& r) {
        r.cameraFollowMode = 1;
        r.useLowQualityBall = true;
    }));
    files.push_back(file<PhysicsSettingsContainer>("default.velkorpsc", physicsDefaults));
    files.push_back(file<DateTimerContainer>("dailyTimer", [](DateTimerContainer& r) {
        r.triggerTime = {638'500'000'000'000'000, StoredDateTime::Kind::Utc};
    }));
    files.push_back(file<StringContainer>("note", [](StringContainer& r) { r.data = "hello"; }));
    return files;
}

// The corpus lies beside the assets folder, hence the step up from the path compiled in as
// BUMPBALL_ASSETS_DIR.
std::filesystem::path committedCorpus() { return std::filesystem::path(BUMPBALL_ASSETS_DIR) / ".." / "fuzz" / "corpus" / "nrbf"; }

TEST(SeedCorpus, CommittedFilesMatchWhatTheGameWrites) {
    const char* target = std::getenv("BUMPBALL_WRITE_NRBF_CORPUS");
    for (auto& f : gameFiles()) {
        SCOPED_TRACE(f.name);
        const auto bytes = record_codec::encode(*f.record);
        // An empty variable counts as unset. In writing mode the `continue` skips all comparisons,
        // so such a run proves nothing about the committed files.
        if (target && *target) {
            // Binary mode matters: 0x0A occurs as an ordinary byte in records, and text mode on
            // Windows would expand it to two bytes.
            std::ofstream out(std::filesystem::path(target) / f.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            continue;
        }
        std::ifstream in(committedCorpus() / f.name, std::ios::binary);
        // Ends the whole test at the first missing file, while a difference in bytes below lets
        // the remaining files be checked.
        ASSERT_TRUE(in) << "missing from fuzz/corpus/nrbf; regenerate with BUMPBALL_WRITE_NRBF_CORPUS";
        // Stream buffer iterators deliver raw bytes; formatted extraction would skip those that
        // look like whitespace.
        const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(committed, bytes);

        std::string error;
        // Equal bytes only vouch for the writer. Decoding without naming the type, then comparing
        // field by field, also covers the reader and its choice of class.
        const auto back = record_codec::decodeAny(committed, error);
        ASSERT_NE(back, nullptr) << error;
        EXPECT_EQ(fieldsOf(*back), fieldsOf(*f.record));
    }
}

} // namespace
