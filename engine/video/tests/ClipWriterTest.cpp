// Clips written on the worker and read back with the library's own reader.
#include "engine/video/ClipWriter.h"
#include "engine/video/VideoModule.h"

#include "engine/core/tests/CaseFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// The test binary is not beside the module: it loads the one just built, by its path.
class ModuleOfThisBuild : public ::testing::Environment {
public:
    void SetUp() override { engine::video::VideoModule::useFile(BUMPBALL_VIDEO_MODULE); }
};
// Registered while statics are initialized, before the tests run, so SetUp has named the module
// file by the time a test opens a clip.
[[maybe_unused]] ::testing::Environment* const moduleOfThisBuild =
    ::testing::AddGlobalTestEnvironment(new ModuleOfThisBuild); // gtest owns it

// A white 8 by 8 square on green that moves 3 pixels a frame and wraps before the right edge: at
// width 96, frame 30 gives 90 % 88 = 2. The width must be more than 8 and the height at least 18.
engine::Image movingSquare(int width, int height, int frame) {
    engine::Image img(width, height, engine::Color{0.1f, 0.5f, 0.2f, 1.0f});
    const int x0 = (frame * 3) % (width - 8);
    for (int y = 10; y < 18; ++y) {
        for (int x = x0; x < x0 + 8; ++x) {
            img.setPixel(x, y, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    return img;
}

// Emptied before use, so files left by an earlier run cannot affect the checks on what exists.
std::filesystem::path freshFolder() {
    const auto folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Polls for at least 10 seconds (2000 waits of 5 ms) before giving up, so a stuck worker fails the
// test instead of hanging it.
bool waitFor(const engine::video::ClipWriter& clip) {
    for (int i = 0; i < 2000 && !clip.finished(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return clip.finished();
}

// Hands `count` pictures of the given size to the clip and waits for it to be written.
void writeAll(engine::video::ClipWriter& clip, int count, int width, int height) {
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(clip.add(movingSquare(width, height, i)));
    }
    clip.finish();
    EXPECT_FALSE(clip.add(movingSquare(width, height, 0))) << "nothing after the end";
    ASSERT_TRUE(waitFor(clip));
    ASSERT_TRUE(clip.succeeded()) << clip.error();
}

} // namespace

// 45 pictures at 30 per second make 1.5 seconds. The tolerance of 0.05 is one and a half frames,
// so a clip two frames short would fail.
TEST(ClipWriter, WritesAClipThatReadsBackWithItsLengthAndFrameCount) {
    const auto folder = freshFolder();
    const std::string path = (folder / "moving.mp4").string();
    engine::video::ClipWriter clip({.path = path, .width = 96, .height = 64, .fps = 30});
    writeAll(clip, 45, 96, 64);
    // A failed ASSERT inside writeAll returns only from writeAll, so the test has to stop itself
    // here.
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(clip.framesWritten(), 45);
    EXPECT_FALSE(clip.encoderName().empty());
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    const engine::video::ClipInfo info = engine::video::probeClip(path);
    ASSERT_TRUE(info.opened) << info.error;
    EXPECT_EQ(info.frames, 45);
    EXPECT_NEAR(info.seconds, 1.5, 0.05);
    EXPECT_EQ(info.width, 96);
    EXPECT_EQ(info.height, 64);
}

// The pictures are 128 by 72 while the clip asks for 97 by 65. The odd sizes are rounded down to
// 96 by 64, and scaling must not drop any of the ten pictures.
TEST(ClipWriter, PicturesOfAnotherSizeAreScaledAndOddSizesMadeEven) {
    const auto folder = freshFolder();
    const std::string path = (folder / "scaled.mp4").string();
    engine::video::ClipWriter clip({.path = path, .width = 97, .height = 65, .fps = 30});
    writeAll(clip, 10, 128, 72);
    if (HasFatalFailure()) {
        return;
    }
    const engine::video::ClipInfo info = engine::video::probeClip(path);
    EXPECT_EQ(info.width, 96);
    EXPECT_EQ(info.height, 64);
    EXPECT_EQ(info.frames, 10) << info.error;
}

// The parent folder does not exist, so the output file cannot be created. The result of add is not
// checked: what counts is that the clip still reaches its finished state, with the reason in
// error().
TEST(ClipWriter, AClipThatCannotBeWrittenFailsAndLeavesNothing) {
    const auto folder = freshFolder();
    const std::string path = (folder / "no-such-folder" / "clip.mp4").string();
    engine::video::ClipWriter clip({.path = path, .width = 64, .height = 64, .fps = 30});
    clip.add(movingSquare(64, 64, 0));
    clip.finish();
    ASSERT_TRUE(waitFor(clip));
    EXPECT_FALSE(clip.succeeded());
    EXPECT_NE(clip.error().find("cannot write"), std::string::npos) << clip.error();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The inner scope destroys the clip without finish(). The sink's destructor waits for the worker,
// so both files can be checked right after the scope closes.
TEST(ClipWriter, AnAbandonedClipLeavesNoFile) {
    const auto folder = freshFolder();
    const std::string path = (folder / "abandoned.mp4").string();
    {
        engine::video::ClipWriter clip({.path = path, .width = 64, .height = 64, .fps = 30});
        clip.add(movingSquare(64, 64, 0));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// Plain text under a video name: the probe must return with opened still false and a reason,
// whichever step turns the file down.
TEST(ClipWriter, ProbingSomethingThatIsNoVideoSaysSo) {
    const auto folder = freshFolder();
    const auto path = folder / "not-a-clip.mp4";
    std::ofstream(path) << "hello";
    const engine::video::ClipInfo info = engine::video::probeClip(path.string());
    EXPECT_FALSE(info.opened);
    EXPECT_FALSE(info.error.empty());
}

// Four paths that must not load: one in a folder that does not exist, a text file posing as a
// library, a bare file name without a folder, and an empty path.
TEST(VideoModule, AModuleThatIsMissingBrokenOrNotAtAFixedPlaceLeavesClipsUnavailable) {
    const auto folder = freshFolder();
    std::ofstream(folder / "libbumpball_video.so") << "no library";
    for (const std::filesystem::path& file :
         {folder / "missing" / "libbumpball_video.so", folder / "libbumpball_video.so",
          std::filesystem::path("libbumpball_video.so"), std::filesystem::path()}) {
        SCOPED_TRACE(file.string());
        const engine::video::VideoModule module = engine::video::VideoModule::load(file);
        EXPECT_EQ(module.backend(), nullptr);
        // rfind from position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(module.error().rfind("clip writer unavailable: ", 0), 0u) << module.error();
    }
}

// The fresh folder holds no library, so the clip is made without a backend. It must count as
// finished from the start, or a caller polling finished() would wait forever, and it passes on the
// module's own error text.
TEST(VideoModule, WithoutItAClipFailsAtOnceAndWritesNothing) {
    const auto folder = freshFolder();
    const std::string path = (folder / "clip.mp4").string();
    const engine::video::VideoModule missing = engine::video::VideoModule::load(folder / "libbumpball_video.so");
    engine::video::ClipWriter clip({.path = path, .width = 64, .height = 64, .fps = 30}, missing);
    EXPECT_TRUE(clip.finished());
    EXPECT_FALSE(clip.succeeded());
    EXPECT_FALSE(clip.add(movingSquare(64, 64, 0)));
    clip.finish();
    EXPECT_EQ(clip.queued(), 0);
    EXPECT_EQ(clip.framesWritten(), 0);
    EXPECT_EQ(clip.error(), missing.error());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// For a binary at /opt/game/bin/game the places are /opt/game/bin first, then
// /opt/game/lib/bumpball. The order matters, and the size is asserted first because both entries
// are indexed below.
TEST(VideoModule, IsLookedForOnlyBesideTheRunningBinary) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::vector<std::filesystem::path> places = engine::video::VideoModule::candidates();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], self.parent_path() / "libbumpball_video.so");
    EXPECT_EQ(places[1], (self.parent_path().parent_path() / "lib" / "bumpball" / "libbumpball_video.so"));
    // The test environment named the module by its path, so this does not depend on a library
    // lying at either place above.
    EXPECT_TRUE(engine::video::ClipWriter::available()) << "the module of this build loads";
}
