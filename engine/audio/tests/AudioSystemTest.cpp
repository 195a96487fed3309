// Sources, channels and the global pause, with SDL's dummy and disk drivers and with no
// device at all.
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

using namespace engine::audio;
using engine::Engine;

namespace {

std::filesystem::path soundsDir() { return std::filesystem::path(BUMPBALL_ASSETS_DIR) / "sounds"; }

// Sets up the source but does not play it, so a test can still change pan, group or music before a
// channel is taken.
AudioSource* makeSource(const char* name, const char* clip = "test_beep", bool loop = false) {
    auto* source = engine::createObject(name)->addComponent<AudioSource>();
    source->setClip(clip);
    source->setLoop(loop);
    return source;
}

// Runs frames for a stretch of real time, so the device has played that much.
void runFor(Engine& eng, double seconds) {
    // The steady clock is not moved by changes to the system time, so the wait keeps its length.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        eng.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Advances simulated time without waiting for it: 60 frames make one second for sources without a
// device, however fast they run. Tests that need a device to really play use runFor instead.
void runFrames(Engine& eng, int frames) {
    for (int i = 0; i < frames; ++i) eng.runFrame();
}

class AudioTest : public ::testing::Test {
protected:
    // The sound root, listener pause, listener volume and time scale are static and outlive each
    // test's Engine, so every test starts by putting them back to known values.
    void SetUp() override {
        AudioClips::setRoot(soundsDir());
        AudioListener::setPause(false);
        AudioListener::setVolume(1.0f);
        engine::Time::setTimeScale(1.0f);
    }
    void TearDown() override { AudioListener::setPause(false); }

    // The driver name must be in the environment before the system is added, since SDL reads it
    // when audio is opened. Device::Open is forced because these engines are headless and would
    // otherwise open nothing. The Engine owns the system, so the returned pointer must not be used
    // after the Engine is gone.
    AudioSystem* start(Engine& eng, const char* driver, AudioSystem::Config config = {}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        config.device = AudioSystem::Device::Open;
        return eng.addSystem(std::make_unique<AudioSystem>(config));
    }
};

} // namespace

// --- No device -------------------------------------------------------------------------------

TEST_F(AudioTest, NoDeviceWarnsOnceAndCarriesOnSilently) {
    Engine eng;
    engine::log::LogCapture log;
    AudioSystem* audio = start(eng, "no-such-driver");
    EXPECT_FALSE(audio->deviceOpen());
    EXPECT_EQ(log.count(engine::log::Level::Warning), 1);
    EXPECT_TRUE(log.contains("carries on silently"));

    AudioSource* s = makeSource("Whistle");
    // From here to stop() each call reaches a source that has no mixer channel behind it. The
    // source must still keep its own state, and the final count shows that none of these calls
    // warns again.
    s->play();
    EXPECT_TRUE(s->isPlaying());
    s->setVolume(0.3f);
    s->setTime(0.1f);
    s->pause();
    AudioListener::setPause(true);
    AudioListener::setPause(false);
    s->unpause();
    audio->mixer().addGroup("Music");
    runFrames(eng, 5);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.count(engine::log::Level::Warning), 1);
}

TEST_F(AudioTest, HeadlessRunsNeverOpenADevice) {
    Engine eng; // headless by default
    // The dummy driver would open without trouble, so a closed device here comes from the headless
    // default and not from a failing driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::log::LogCapture log;
    AudioSystem* audio = eng.addSystem(std::make_unique<AudioSystem>());
    EXPECT_FALSE(audio->deviceOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(log.count(engine::log::Level::Warning), 0);
}

TEST_F(AudioTest, SilentSourcesKeepTimeLikeRealOnes) {
    Engine eng; // 1/60 s of simulated real time per frame
    eng.addSystem(std::make_unique<AudioSystem>(AudioSystem::Config{AudioSystem::Device::None}));
    AudioSource* s = makeSource("Beep");
    s->play();
    // Six frames of 1/60 s are 0.1 s, well inside the 0.3 s clip. The tolerance of 0.02 allows
    // about one frame either way.
    runFrames(eng, 6);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 0.02f);

    // The global pause stops the clock of every sound; isPlaying stays true meanwhile.
    AudioListener::setPause(true);
    // One second is more than three times the clip, so a clock that kept running would have ended
    // the sound.
    runFrames(eng, 60);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 0.02f);
    AudioListener::setPause(false);

    // Pausing the source itself.
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Again longer than the clip: the source must hold its position through its own pause as well.
    runFrames(eng, 60);
    s->unpause();
    EXPECT_NEAR(s->time(), 0.1f, 0.02f);
    runFrames(eng, 6);
    EXPECT_NEAR(s->time(), 0.2f, 0.02f);
    // These frames would bring the clock to 0.4 s, past the end of the clip.
    runFrames(eng, 12);
    EXPECT_FALSE(s->isPlaying()); // 0.3 s clip is over

    s->setLoop(true);
    s->play();
    // One second covers more than three passes, so time() must wrap to a position inside the clip
    // and not keep adding up.
    runFrames(eng, 60);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.3f);
}

TEST_F(AudioTest, ChangingTheClipStopsTheOldOne) {
    Engine eng;
    ASSERT_TRUE(start(eng, "dummy")->deviceOpen());
    AudioSource* s = makeSource("Beep", "test_beep", true);
    s->play();
    s->setClip("test_beep"); // the same clip again: nothing changes
    EXPECT_TRUE(s->isPlaying());
    // A clip built in memory has a different identity from the one that is playing, so the source
    // has to let go of its channel.
    s->setClip(AudioClip::fromMono("Other", std::vector<float>(441, 0.1f)));
    EXPECT_FALSE(s->isPlaying());
    // With -1 SDL_mixer counts the playing channels, which shows that the sound itself was halted
    // and not only the source's flag.
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(s->clipName(), "Other");
    s->play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, SourceWithoutClipWarnsOnceAndStaysQuiet) {
    Engine eng;
    engine::log::LogCapture log;
    AudioSource* s = makeSource("Mute", "NoSuchClip");
    s->play();
    s->play();
    EXPECT_FALSE(s->isPlaying());
    // Counting by message text keeps other warnings, such as one about the clip name, out of the
    // result.
    EXPECT_EQ(log.count("plays with no clip"), 1);
}

TEST_F(AudioTest, SourceIsRegisteredForTemplates) {
    // Looks the component up by its text name, the way a template would refer to it.
    EXPECT_NE(engine::ComponentRegistry::find("AudioSource"), nullptr);
}

// --- Dummy driver ----------------------------------------------------------------------------

TEST_F(AudioTest, PlayStopAndNaturalEnd) {
    Engine eng;
    AudioSystem* audio = start(eng, "dummy");
    ASSERT_TRUE(audio->deviceOpen());
    AudioSource* s = makeSource("Beep");
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);

    s->play();
    // Waits for the real end of the clip but gives up after 300 rounds of at least 10 ms, so a
    // sound that never ends fails the test rather than hanging it.
    for (int i = 0; i < 300 && s->isPlaying(); ++i) runFor(eng, 0.01);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, PauseRightAfterOpeningHolds) {
    // SDL_mixer 2.6.2 reads a pause made while SDL's tick count is 0 as "not paused"; this is
    // the earliest pause a test can make.
    Engine eng;
    ASSERT_TRUE(start(eng, "dummy")->deviceOpen());
    AudioSource* s = makeSource("Beep", "test_beep", true);
    s->play();
    AudioListener::setPause(true);
    // No frame has run since setPause, so the pause must reach the channel directly from that
    // call.
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, GlobalPauseKeepsOwnPausesAndCatchesNewSounds) {
    Engine eng;
    ASSERT_TRUE(start(eng, "dummy")->deviceOpen());
    AudioSource* a = makeSource("A", "test_beep", true);
    AudioSource* b = makeSource("B", "test_beep", true);
    a->play();
    b->play();
    b->pause();
    // Mix_Paused(-1) counts paused channels, so each step below can be followed as a number: b
    // alone is 1, a and b are 2, and c makes 3.
    EXPECT_EQ(Mix_Paused(-1), 1);

    AudioListener::setPause(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    AudioSource* c = makeSource("C");
    c->play(); // started during the pause: silent until it ends
    EXPECT_EQ(Mix_Paused(-1), 3);
    b->unpause(); // the global pause still holds it
    EXPECT_EQ(Mix_Paused(-1), 3);
    // Puts b's own pause back while the global one is still on, so b now has two reasons to be
    // silent and must keep one after the global pause ends.
    b->pause();

    AudioListener::setPause(false);
    EXPECT_EQ(Mix_Paused(-1), 1); // only b, paused on its own
    EXPECT_TRUE(b->isPaused());
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(AudioTest, FullPoolGivesTheOldestEffectChannelAwayButNotTheMusic) {
    Engine eng;
    // Three channels with one kept for music leave two for effects, so the third effect has to
    // take over the one that started first.
    ASSERT_TRUE(start(eng, "dummy", {.channels = 3, .musicChannels = 1})->deviceOpen());
    AudioSource* music = makeSource("Music", "test_beep", true);
    // Marked as music before play(), because playing is what takes a channel.
    music->setMusic(true);
    music->play();
    AudioSource* first = makeSource("First", "test_beep", true);
    AudioSource* second = makeSource("Second", "test_beep", true);
    AudioSource* third = makeSource("Third", "test_beep", true);
    first->play();
    second->play();
    third->play();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(third->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 3);

    // Replaying a source reuses a channel rather than holding two.
    third->play();
    // Had the replay taken another channel, second would have been the oldest effect and lost its
    // own.
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 3);
}

TEST_F(AudioTest, VolumeFollowsSourceGroupListenerAndRealTimeGlides) {
    Engine eng;
    AudioSystem* audio = start(eng, "dummy", {.channels = 2, .musicChannels = 1});
    ASSERT_TRUE(audio->deviceOpen());
    audio->mixer().addGroup("Effects", AudioMixer::kMaster, 0.5f);
    audio->mixer().addSnapshot("Quiet", {{"Effects", 0.0f}});
    AudioSource* s = makeSource("Bump", "test_beep", true);
    s->setMixerGroup("Effects");
    s->setVolume(0.5f);
    s->play();
    // One music channel is reserved from the front, so channel 0 belongs to music and channel 1 is
    // the only one an effect can get.
    const int effectChannel = 1;
    // SDL_mixer's full volume is 128, and passing -1 only reads it: 128 * 0.5 (source) * 0.5
    // (group) = 32.
    EXPECT_EQ(Mix_Volume(effectChannel, -1), 32);
    AudioListener::setVolume(0.5f);
    // Read without running a frame, so the listener's volume must reach playing channels at once.
    EXPECT_EQ(Mix_Volume(effectChannel, -1), 16);
    AudioListener::setVolume(1.0f);

    // A paused game (time scale 0) still completes the glide: it runs on real time.
    audio->mixer().transitionTo("Quiet", 1.0f);
    engine::Time::setTimeScale(0.0f);
    runFrames(eng, 30);
    // Half a second takes the group from 0.5 to 0.25, and 128 * 0.5 * 0.25 = 16. The margin of 2
    // covers rounding to whole volume steps.
    EXPECT_NEAR(Mix_Volume(effectChannel, -1), 16, 2);
    // Together 61 frames, one more than the one-second glide needs.
    runFrames(eng, 31);
    EXPECT_EQ(Mix_Volume(effectChannel, -1), 0);
}

// Long clips (the music) give their device copy back once unheard for a while and are rendered
// again ahead of their next play; short ones keep theirs.
TEST_F(AudioTest, LongClipsUnheardForAWhileGiveTheirDeviceCopyBack) {
    Engine eng;
    AudioSystem* audio = start(eng, "dummy");
    ASSERT_TRUE(audio->deviceOpen());
    const ClipPtr loop = AudioClips::get("Music/MenuLoop");
    const ClipPtr beepClip = AudioClips::get("test_beep");
    ASSERT_NE(loop, nullptr);
    ASSERT_GE(loop->length(), AudioSystem::kLongClipSeconds);
    // A copy, since the clip drops its own samples once the device has them; it is compared with
    // the second rendering below.
    const std::vector<int16_t> first = loop->samples();
    AudioSource* music = makeSource("Music", "Music/MenuLoop", true);
    AudioSource* beep = makeSource("Beep");
    music->play();
    beep->play();
    // Runs two seconds beyond the limit while both sounds loop or play, to show that being heard
    // keeps resetting the wait.
    runFrames(eng, static_cast<int>(60 * (AudioSystem::kForgetAfterSeconds + 2)));
    EXPECT_TRUE(audio->holdsDeviceCopy(loop)) << "given back while playing";
    music->stop();
    beep->stop();
    // Stops one second short of the limit counted from stop().
    runFrames(eng, static_cast<int>(60 * (AudioSystem::kForgetAfterSeconds - 1)));
    EXPECT_TRUE(audio->holdsDeviceCopy(loop)) << "given back too soon";
    // Two more seconds end one second past the limit. The long clip must be gone from the device
    // by then, while the beep, being short, stays.
    runFrames(eng, 120);
    EXPECT_FALSE(audio->holdsDeviceCopy(loop));
    EXPECT_TRUE(audio->holdsDeviceCopy(beepClip));
    // Rendering ahead runs apart from the frames, so the result can be checked only after waiting
    // for it.
    AudioClips::waitForRenderAhead();
    EXPECT_TRUE(loop->rendered()) << "not rendered again ahead of its next play";
    EXPECT_EQ(loop->samples(), first);
    music->play();
    EXPECT_TRUE(music->isPlaying());
    // Playing hands the samples to the device again, so the copy moves back there and the clip
    // holds none.
    EXPECT_TRUE(audio->holdsDeviceCopy(loop));
    EXPECT_FALSE(loop->rendered()) << "the clip kept a second copy of what the device plays";
}

TEST_F(AudioTest, DestroyedSourceGivesUpItsChannel) {
    Engine eng;
    ASSERT_TRUE(start(eng, "dummy")->deviceOpen());
    engine::GameObject* obj = engine::createObject("Loop");
    auto* s = obj->addComponent<AudioSource>();
    s->setClip("test_beep");
    s->setLoop(true);
    s->play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    engine::destroy(obj);
    // The channel is checked after a frame, which gives the engine its chance to carry out the
    // destruction.
    eng.runFrame();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, SetTimeRestartsMidwayAndKeepsLooping) {
    Engine eng;
    ASSERT_TRUE(start(eng, "dummy")->deviceOpen());
    AudioSource* s = makeSource("Loop", "test_beep", true);
    s->play();
    // Starts 0.2 s into a 0.3 s clip, so the first pass is only the last 0.1 s.
    s->setTime(0.2f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 0.05f);
    runFor(eng, 0.4); // past the end of the partial start: the loop carries on whole
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// --- Disk driver: listen to what was played --------------------------------------------------

namespace {

// The disk driver writes bare 16-bit samples with left and right interleaved and no header. The
// division drops an odd last byte, and memcpy avoids reading the char buffer through an int16_t
// pointer.
std::vector<int16_t> readRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Longest silence (seconds) that has sound both before and after it.
double longestGapBetweenSounds(const std::vector<int16_t>& stereo) {
    constexpr size_t kWindow = 441 * 2; // 10 ms of stereo frames
    double longest = 0.0;
    double current = 0.0;
    bool heard = false;
    for (size_t start = 0; start + kWindow <= stereo.size(); start += kWindow) {
        const bool silent = std::all_of(stereo.begin() + static_cast<std::ptrdiff_t>(start),
                                        stereo.begin() + static_cast<std::ptrdiff_t>(start + kWindow),
                                        [](int16_t s) { return s == 0; });
        if (!silent) {
            // A silence counts only once sound returns. Silence before the first sound is skipped
            // because heard is still false, and silence at the end never reaches this line.
            if (heard) longest = std::max(longest, current);
            heard = true;
            current = 0.0;
        } else if (heard) {
            current += 0.01;
        }
    }
    return longest;
}

// Stereo frame in the middle of the longest silence that has sound on both sides (0 if none).
std::size_t middleOfLongestGap(const std::vector<int16_t>& stereo) {
    constexpr size_t kWindow = 441 * 2; // 10 ms of stereo frames
    std::size_t best = 0, bestLength = 0, gapStart = 0;
    bool heard = false;
    for (size_t start = 0; start + kWindow <= stereo.size(); start += kWindow) {
        const bool silent = std::all_of(stereo.begin() + static_cast<std::ptrdiff_t>(start),
                                        stereo.begin() + static_cast<std::ptrdiff_t>(start + kWindow),
                                        [](int16_t s) { return s == 0; });
        if (!silent) {
            // Two loud windows in a row give start == gapStart, a length of zero, which never
            // beats bestLength.
            if (heard && start - gapStart > bestLength) {
                bestLength = start - gapStart;
                // Both ends are sample indices: half their sum is the middle, and half of that
                // turns stereo samples into frames. A gap from 8820 to 17640 gives 26460 / 4 =
                // frame 6615.
                best = (gapStart + start) / 4;
            }
            heard = true;
            gapStart = start + kWindow;
        }
    }
    return best;
}

class DiskTest : public AudioTest {
protected:
    // Call this before start(): SDL's disk driver takes its file name from the environment when
    // the device opens. An old recording is removed first, so a run that writes nothing cannot
    // pass on earlier output.
    std::filesystem::path recording(const char* name) {
        std::filesystem::create_directories(BUMPBALL_TEST_TMP);
        auto file = std::filesystem::path(BUMPBALL_TEST_TMP) / name;
        std::filesystem::remove(file);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        return file;
    }
};

} // namespace

TEST_F(DiskTest, PlayedClipIsInTheRecording) {
    const auto file = recording("played.raw");
    {
        // The inner block ends the Engine's life, and with it the device, before the recording is
        // read back.
        Engine eng;
        ASSERT_TRUE(start(eng, "disk")->deviceOpen());
        makeSource("Beep")->play();
        runFor(eng, 0.6);
    }
    const auto samples = readRecording(file);
    // 22050 interleaved samples are a quarter of a second of stereo at 44100 Hz.
    ASSERT_GT(samples.size(), 44100u / 2);
    const auto peak = std::max_element(samples.begin(), samples.end(),
                                       [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*peak), 16000); // the beep peaks at 0.89 of full scale
}

// The device keeps its own copy of a played clip, converted exactly as the mixer's WAV loader
// converts it; the clip then lets its samples go and renders the same ones again when asked.
TEST_F(DiskTest, PlayedClipSoundsAsTheMixerLoadsItAndLivesOnlyInTheDevice) {
    const auto file = recording("converted.raw");
    std::vector<int16_t> loaderCopy;
    std::vector<int16_t> mono;
    {
        Engine eng;
        ASSERT_TRUE(start(eng, "disk")->deviceOpen());
        const ClipPtr clip = AudioClips::get("test_beep");
        ASSERT_NE(clip, nullptr);
        // Taken before the clip is played, while it still holds its first rendering.
        mono = clip->samples();
        const auto wav = clip->wavBytes();
        // The loader converts to the format of the open device, so this must come after start().
        // The final 1 makes SDL_mixer close the stream, which reads straight from wav without
        // copying it.
        Mix_Chunk* loaded = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        ASSERT_NE(loaded, nullptr);
        // alen counts bytes, not samples.
        loaderCopy.resize(loaded->alen / sizeof(int16_t));
        std::memcpy(loaderCopy.data(), loaded->abuf, loaderCopy.size() * sizeof(int16_t));
        Mix_FreeChunk(loaded);

        makeSource("Beep")->play();
        EXPECT_FALSE(clip->rendered()) << "the clip kept a second copy of what the device plays";
        // prepare() renders ahead of a first play; for a clip the device already holds it must do
        // nothing.
        clip->prepare();
        EXPECT_FALSE(clip->rendered()) << "rendering ahead brought a played clip back";
        runFor(eng, 0.6);
        EXPECT_EQ(clip->samples(), mono) << "the clip rendered differently the second time";
    }
    const auto recorded = readRecording(file);
    // The device was already recording silence before play(), so both sides are lined up at their
    // first non-zero sample.
    const auto heard = std::find_if(recorded.begin(), recorded.end(), [](int16_t s) { return s != 0; });
    const auto first = std::find_if(loaderCopy.begin(), loaderCopy.end(), [](int16_t s) { return s != 0; });
    ASSERT_NE(heard, recorded.end());
    ASSERT_NE(first, loaderCopy.end());
    const auto length = loaderCopy.end() - first;
    // std::equal checks only the length of its first range, so a short recording would be read
    // past its end.
    ASSERT_GE(recorded.end() - heard, length) << "the recording ends before the beep";
    EXPECT_TRUE(std::equal(first, loaderCopy.end(), heard));
}

TEST_F(DiskTest, NothingPlayedRecordsSilence) {
    const auto file = recording("silent.raw");
    {
        Engine eng;
        ASSERT_TRUE(start(eng, "disk")->deviceOpen());
        runFor(eng, 0.3);
    }
    const auto samples = readRecording(file);
    ASSERT_FALSE(samples.empty());
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(DiskTest, GlobalPauseSilencesTheLoopUntilResumed) {
    const auto file = recording("paused.raw");
    {
        Engine eng;
        ASSERT_TRUE(start(eng, "disk")->deviceOpen());
        AudioSource* loop = makeSource("Loop", "test_beep", true);
        loop->play();
        // Longer than the 0.3 s clip, so the loop has already come round once before the pause.
        runFor(eng, 0.4);
        AudioListener::setPause(true);
        // The pause lasts 0.7 s while the check asks for a gap above 0.4 s, which leaves room for
        // buffering and uneven timing.
        runFor(eng, 0.7);
        AudioListener::setPause(false);
        runFor(eng, 0.4);
    }
    // The looping beep never rests 0.1 s on its own: a long gap with sound after it is the
    // pause holding it, and the resume bringing it back.
    EXPECT_GT(longestGapBetweenSounds(readRecording(file)), 0.4);
}

TEST_F(DiskTest, PanLeansASoundToOneSideAndAChannelForgetsIt) {
    const auto file = recording("panned.raw");
    {
        Engine eng;
        // With a single channel the second source has to reuse the first one's, so any pan left on
        // it would be heard.
        ASSERT_TRUE(start(eng, "disk", {.channels = 1, .musicChannels = 0})->deviceOpen());
        AudioSource* right = makeSource("Right");
        right->setPan(0.6f);
        right->play();
        // Twice the clip's length, which leaves a silence after the beep for the split to find.
        runFor(eng, 0.6);
        AudioSource* middle = makeSource("Middle"); // the same channel again
        middle->play();
        runFor(eng, 0.6);
    }
    const auto samples = readRecording(file);
    // Sums the squares of one side over a range of frames: side 0 is left, 1 is right. The upper
    // end is held to the recording's size.
    const auto energy = [&](std::size_t from, std::size_t to, std::size_t side) {
        double sum = 0.0;
        for (std::size_t i = from * 2 + side; i < std::min(to * 2, samples.size()); i += 2) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        return sum;
    };
    // Split at the longest silence between the two plays, not at the file's middle: on a busy
    // machine the device's clock and the frames drift apart.
    const std::size_t split = middleOfLongestGap(samples);
    // Zero means no silence between two sounds was found, and the energies below would then
    // compare the wrong parts.
    ASSERT_GT(split, 0u);
    const double left1 = energy(0, split, 0), right1 = energy(0, split, 1);
    const double left2 = energy(split, samples.size() / 2, 0), right2 = energy(split, samples.size() / 2, 1);
    ASSERT_GT(right1, 0.0);
    EXPECT_LT(left1, right1 * 0.3) << "the panned beep leans right";
    ASSERT_GT(right2, 0.0);
    EXPECT_NEAR(left2 / right2, 1.0, 0.01) << "the next sound on that channel plays in the middle";
}
