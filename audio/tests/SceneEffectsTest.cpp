// The effect group as the menu scene carries it: every sound the game asks for is there, the
// levels leave headroom when several sound at once, and a whistle really reaches the speakers.
#include "AudioTestSupport.h"

#include "audio/RandomizedAudioItem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

namespace fs = std::filesystem;
using engine::log::Level;
using engine::log::LogCapture;

namespace {

// Every identifier something in the game plays.
const AudioID kPlayedIds[] = {
    AudioID::ButtonPress, AudioID::ButtonRelease, AudioID::Toggle,     AudioID::TransitionIn,
    AudioID::TransitionOut, AudioID::SlamInScreen, AudioID::Bump1,     AudioID::Bump2,
    AudioID::Bump3,       AudioID::RefWhistle,   AudioID::Cheer2,      AudioID::Cheer4,
    AudioID::Goal,        AudioID::Disappointment, AudioID::RobotWakeUp, AudioID::BallKick,
    AudioID::Missed,
};

// The menu scene's audio manager, alone in a scene of its own, so the test needs nothing else.
fs::path sceneWithTheMenuAudio() {
    std::ifstream in(fs::path(BUMPBALL_ASSETS_DIR) / "scenes" / "Menu.json");
    const auto menu = nlohmann::json::parse(in, nullptr, false, true);
    nlohmann::json audio;
    for (const auto& object : menu.at("objects")) {
        if (object.value("name", "") == "AudioManager") {
            audio = object;
        }
    }
    const fs::path root = fs::path(BUMPBALL_TEST_TMP) / "menu-audio";
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "AudioCheck.json") << nlohmann::json{{"objects", {audio}}}.dump(2);
    std::ofstream(root / "scenes" / "build.json") << R"(["AudioCheck"])";
    return root;
}

class MenuAudio : public AudioFixture {
protected:
    void loadMenuAudio() {
        startEngine(sceneWithTheMenuAudio());
        const auto load = engine::SceneManager::loadScene("AudioCheck");
        for (int frame = 0; frame < 10 && !load.isDone(); ++frame) {
            frameAt(0.01 * (frame + 1));
        }
        ASSERT_TRUE(load.isDone());
        AudioManager::init();
        manager = AudioManager::instance();
        ASSERT_NE(manager, nullptr);
        effects = manager->audioEffects.get();
        ASSERT_NE(effects, nullptr);
    }

    GameAudioItem* itemFor(AudioID id) const {
        const auto it = effects->audioDictionary.find(id);
        return it == effects->audioDictionary.end() ? nullptr : it->second.get();
    }

    // Every clip an item can play.
    static std::vector<engine::audio::ClipPtr> clipsOf(const GameAudioItem& item) {
        if (const auto* variants = dynamic_cast<const RandomizedAudioItem*>(&item)) {
            return variants->clips;
        }
        return {item.clip};
    }

    AudioManager* manager = nullptr;
    EffectAudioGroup* effects = nullptr;
};

} // namespace

TEST_F(MenuAudio, EverySoundTheGameAsksForIsInTheScene) {
    LogCapture log;
    loadMenuAudio();
    EXPECT_EQ(log.count(Level::Warning) + log.count(Level::Error), 0)
        << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_GE(effects->channels, 8);
    for (AudioID id : kPlayedIds) {
        SCOPED_TRACE(audioIdName(id));
        const GameAudioItem* item = itemFor(id);
        ASSERT_NE(item, nullptr);
        for (const auto& clip : clipsOf(*item)) {
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->length(), 0.02f);
        }
        EXPECT_GT(item->volume, 0.0f);
        EXPECT_LE(item->volume, 1.0f);
    }
    // Sounds that repeat all match long come in variants.
    for (AudioID id : {AudioID::Bump1, AudioID::Bump2, AudioID::Bump3, AudioID::BallKick, AudioID::Missed}) {
        SCOPED_TRACE(audioIdName(id));
        EXPECT_GE(clipsOf(*itemFor(id)).size(), 2u);
    }
    // Contact sounds keep a burst of contacts in one physics frame from stacking.
    for (AudioID id : {AudioID::Bump1, AudioID::Bump2, AudioID::Bump3, AudioID::BallKick, AudioID::Missed}) {
        EXPECT_TRUE(itemFor(id)->ignoreMultipleCallsOnSingleFrame) << audioIdName(id);
    }
}

// The moments where several effects start together: a goal in a scramble, the end of a match,
// the kick-off whistle in a pile-up. Started together or a little apart, the mix stays below
// full scale.
TEST_F(MenuAudio, SoundsStartingTogetherLeaveHeadroom) {
    loadMenuAudio();
    const std::vector<std::vector<AudioID>> moments = {
        {AudioID::Goal, AudioID::Bump1, AudioID::Bump2, AudioID::Bump3, AudioID::BallKick},
        {AudioID::Cheer4, AudioID::SlamInScreen, AudioID::Goal, AudioID::Bump2},
        {AudioID::RefWhistle, AudioID::Bump2, AudioID::Bump3, AudioID::BallKick},
        {AudioID::Missed, AudioID::Bump1, AudioID::BallKick, AudioID::Bump2},
        {AudioID::Cheer2, AudioID::RobotWakeUp, AudioID::Disappointment},
    };
    engine::Random::seed(7);
    for (const auto& moment : moments) {
        float loudest = 0.0f;
        for (int trial = 0; trial < 40; ++trial) {
            std::vector<float> mix(4 * engine::audio::AudioClip::kSampleRate, 0.0f);
            for (std::size_t k = 0; k < moment.size(); ++k) {
                const GameAudioItem& item = *itemFor(moment[k]);
                const auto clips = clipsOf(item);
                const int pick = engine::Random::range(0, static_cast<int>(clips.size()));
                const auto& clip = clips[static_cast<std::size_t>(pick)];
                // The first trial starts everything at once, later ones up to 0.1 s apart.
                const std::size_t offset =
                    trial == 0 || k == 0 ? 0 : static_cast<std::size_t>(engine::Random::range(0, 4410));
                const auto& samples = clip->samples();
                for (std::size_t i = 0; i < samples.size() && offset + i < mix.size(); ++i) {
                    mix[offset + i] += item.volume * static_cast<float>(samples[i]) / 32768.0f;
                }
            }
            for (float s : mix) {
                loudest = std::max(loudest, std::fabs(s));
            }
        }
        std::string names;
        for (AudioID id : moment) {
            names += audioIdName(id) + " ";
        }
        EXPECT_LT(loudest, 0.98f) << names;
    }
}

namespace {
std::vector<int16_t> readRecording(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}
} // namespace

TEST_F(MenuAudio, TheRefereesWhistleReachesTheMix) {
    const fs::path recording = fs::path(BUMPBALL_TEST_TMP) / "whistle.raw";
    fs::remove(recording);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    engine::audio::AudioListener::setPause(false);
    engine::audio::AudioListener::setVolume(1.0f);
    float volume = 0.0f;
    {
        loadMenuAudio();
        engine::audio::AudioSystem::Config config;
        config.device = engine::audio::AudioSystem::Device::Open;
        auto* system = eng->addSystem(std::make_unique<engine::audio::AudioSystem>(config));
        ASSERT_TRUE(system->deviceOpen());
        frameAt(0.2);
        volume = itemFor(AudioID::RefWhistle)->volume;
        AudioManager::playEffect(AudioID::RefWhistle);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
        for (int frame = 0; std::chrono::steady_clock::now() < end; ++frame) {
            frameAt(0.2 + 0.01 * frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        eng.reset(); // closes the device before the recording is read
    }
    const auto stereo = readRecording(recording);
    ASSERT_GT(stereo.size(), 44100u);
    // The loud part of the recording sits at the whistle's pitch (about 2.65 kHz).
    int peak = 0;
    for (int16_t s : stereo) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    const int expected = static_cast<int>(volume * 0.89f * 32767.0f);
    EXPECT_GT(peak, expected / 2);
    EXPECT_LE(peak, expected + 400);
    // Count zero crossings of the left channel in the 10 ms windows that are clearly sounding.
    constexpr std::size_t kWindow = 441;
    std::size_t loudWindows = 0;
    std::size_t crossings = 0;
    for (std::size_t start = 0; (start + kWindow) * 2 <= stereo.size(); start += kWindow) {
        double energy = 0.0;
        std::size_t windowCrossings = 0;
        for (std::size_t i = start; i < start + kWindow; ++i) {
            const double s = stereo[i * 2];
            energy += s * s;
            if (i > start) {
                windowCrossings += (stereo[i * 2] < 0) != (stereo[(i - 1) * 2] < 0) ? 1 : 0;
            }
        }
        if (std::sqrt(energy / kWindow) > peak / 4) {
            ++loudWindows;
            crossings += windowCrossings;
        }
    }
    ASSERT_GT(loudWindows, 25u) << "less than a quarter second of whistle";
    const double pitch = static_cast<double>(crossings) / 2.0 / (static_cast<double>(loudWindows) * 0.01);
    EXPECT_GT(pitch, 2200.0);
    EXPECT_LT(pitch, 3200.0);
}
