// Moods, the music switch and the crowd near the goals.
#include "AudioTestSupport.h"
#include "audio/MixerSnapshots.h"
#include "audio/MusicTrigger.h"
#include "audio/PenaltyAreaAudio.h"
#include "audio/PenaltyAreaAudioTrigger.h"
#include "match/GameController.h"

#include "engine/audio/AudioSystem.h"

namespace {

using engine::audio::AudioSource;
using engine::audio::AudioSystem;

// The mixer and the manager are real but no sound device is opened, so clip positions and mixer
// glides move only when a test runs frames. Every test starts after one frame at 0.1 s, and later
// times are either absolute or counted from now.
class MusicFixture : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        AudioSystem::Config config;
        config.device = AudioSystem::Device::None;
        system = eng->addSystem(std::make_unique<AudioSystem>(config));
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // with a mixer that has no snapshots.
        ASSERT_TRUE(system->mixer().loadFile(std::filesystem::path(BUMPBALL_ASSETS_DIR) / "audio/Mixer.json"));
        makeManager(2, 1);
        AudioManager::init();
        // The clock stands at 0.1 s when a test begins, which is why a track started at once and
        // looked at in the frame at 2.1 s is expected at 2.0 s.
        frameAt(0.1);
    }

    // The clip lasts 20 seconds unless told otherwise, far longer than any test here plays it, so
    // the loop never wraps and the expected positions stay plain sums. The returned trigger
    // belongs to its object, so destroying that object ends the pointer too.
    MusicTrigger* makeTrigger(const std::string& snapshot, bool fromBeginning, float seconds = 20.0f) {
        engine::GameObject* obj = engine::createObject("Mood" + snapshot);
        auto* music = obj->addComponent<AudioSource>();
        music->setClip(testClip("music" + snapshot, seconds));
        music->setLoop(true);
        auto* trigger = obj->addComponent<MusicTrigger>();
        trigger->snapshot = snapshot;
        trigger->playFromBeginning = fromBeginning;
        return trigger;
    }

    static AudioSource* musicOf(MusicTrigger* trigger) {
        return trigger->gameObject().getComponent<AudioSource>();
    }

    // Real time passing in short frames (the engine caps a frame's length).
    void advance(double seconds) {
        // The end is fixed before any frame runs, because the loop moves now forward.
        const double end = now + seconds;
        // From 0, advance(0.5) runs nine frames up to 0.45 and leaves the last one to the call
        // below. The 1e-9 keeps rounding in the repeated sums from adding a tiny extra frame just
        // before the end.
        while (now + 0.05 < end - 1e-9) {
            frameAt(now + 0.05);
        }
        frameAt(end);
    }
    // Lets the mixer finish any glide.
    void settle() { advance(1.5); }

    AudioSystem* system = nullptr;
};

TEST_F(MusicFixture, MutingPausesTheMusicAndUnmutingCarriesOnFromTheSamePlace) {
    MusicTrigger* menu = makeTrigger("Menu", false);
    menu->playMusic();
    frameAt(2.1);
    EXPECT_NEAR(musicOf(menu)->time(), 2.0f, 1e-3f);

    AudioManager::instance()->setMusicMuted(true);
    EXPECT_FALSE(musicOf(menu)->isPlaying());
    EXPECT_TRUE(musicOf(menu)->isPaused());
    // Three seconds pass while muted, and the position must not take them in.
    frameAt(5.1);
    EXPECT_NEAR(musicOf(menu)->time(), 2.0f, 1e-3f);

    AudioManager::instance()->setMusicMuted(false);
    EXPECT_TRUE(musicOf(menu)->isPlaying());
    frameAt(6.1);
    // Only the second from 5.1 to 6.1 is added to the 2.0 where the track was paused.
    EXPECT_NEAR(musicOf(menu)->time(), 3.0f, 1e-3f);
}

TEST_F(MusicFixture, ARetriggerRestartsOnlyWhenAskedAndAlwaysMovesTheMixer) {
    struct Case {
        const char* name;
        bool fromBeginning;
        bool autoPlay;
        bool playingBefore;
        bool playingAfter;
        float positionAfter; // seconds into the clip right after the trigger
    };
    // The positions follow from the three seconds that pass before the trigger: 3.0 where a
    // playing track is left alone, 0.0 where it is rewound or was never started. The last row
    // shows that the rewind does not depend on autoPlay.
    const Case cases[] = {
        {"keeps a playing track going", false, true, true, true, 3.0f},
        {"restarts a playing track", true, true, true, true, 0.0f},
        {"starts a stopped track", false, true, false, true, 0.0f},
        {"leaves a stopped track alone without autoplay", false, false, false, false, 0.0f},
        {"rewinds a playing track without autoplay", true, false, true, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from another snapshot, since the case before it left the mixer on Menu
        // and the check on current() would otherwise pass without any change. Zero seconds makes
        // the switch immediate.
        MixerSnapshots::transitionTo("InGame", 0.0f);
        MusicTrigger* mood = makeTrigger("Menu", c.fromBeginning);
        mood->autoPlay = c.autoPlay;
        if (c.playingBefore) {
            // The source is started directly, so the call to playMusic below is the first and only
            // trigger in the case.
            musicOf(mood)->play();
        }
        frameAt(now + 3.0);
        mood->playMusic();
        EXPECT_EQ(musicOf(mood)->isPlaying(), c.playingAfter);
        EXPECT_NEAR(musicOf(mood)->time(), c.positionAfter, 1e-3f);
        EXPECT_EQ(MixerSnapshots::current(), "Menu");
        // The object goes before the next round, which makes another one with the same name.
        engine::destroy(&mood->gameObject());
    }
}

TEST_F(MusicFixture, AMoodChangeGlidesOverOneSecondOfRealTime) {
    // The glide into the opening mood has to finish first, or the Menu music would not yet be at
    // full volume.
    settle();
    ASSERT_FLOAT_EQ(system->mixer().volume("MenuMusic"), 1.0f);
    MusicTrigger* match = makeTrigger("InGame", true);
    match->playMusic();
    advance(0.5);
    EXPECT_TRUE(system->mixer().isTransitioning());
    // Halfway through a one-second glide both tracks sit near 0.5. The tolerance equals what one
    // 0.05 s frame moves the volume.
    EXPECT_NEAR(system->mixer().volume("MenuMusic"), 0.5f, 0.05f);
    EXPECT_NEAR(system->mixer().volume("MatchMusic"), 0.5f, 0.05f);
    // 0.5 and 0.51 make 1.01 s, just past the end of the glide.
    advance(0.51);
    EXPECT_FALSE(system->mixer().isTransitioning());
    EXPECT_FLOAT_EQ(system->mixer().volume("MenuMusic"), 0.0f);
    EXPECT_FLOAT_EQ(system->mixer().volume("MatchMusic"), 1.0f);
}

TEST_F(MusicFixture, AMutedGameStillChangesMoodButKeepsTheMusicPaused) {
    AudioManager::instance()->setMusicMuted(true);
    MusicTrigger* match = makeTrigger("InGame", true);
    match->playMusic();
    EXPECT_FALSE(musicOf(match)->isPlaying());
    EXPECT_EQ(MixerSnapshots::current(), "InGame");
    AudioManager::instance()->setMusicMuted(false);
    EXPECT_TRUE(musicOf(match)->isPlaying());
    // No frame has run since the trigger, so the track starts from its beginning when the mute is
    // lifted.
    EXPECT_NEAR(musicOf(match)->time(), 0.0f, 1e-3f);
}

// Two zones hang under one parent that carries the shared component. The tests call the zones'
// enter and exit handlers directly, so no physics or real bodies are involved.
class PenaltyAreaFixture : public MusicFixture {
protected:
    void SetUp() override {
        MusicFixture::SetUp();
        engine::GameObject* field = engine::createObject("PenaltyAreas");
        field->addComponent<PenaltyAreaAudio>();
        red = engine::createObject("PenaltyAreaRed", &field->transform())->addComponent<PenaltyAreaAudioTrigger>();
        blue = engine::createObject("PenaltyAreaBlue", &field->transform())->addComponent<PenaltyAreaAudioTrigger>();
        frameAt(now + 0.02);
        // The match mood is set at once, so every test begins outside the tense mood with no glide
        // under way.
        MixerSnapshots::transitionTo("InGame", 0.0f);
    }

    PenaltyAreaAudioTrigger* red = nullptr;
    PenaltyAreaAudioTrigger* blue = nullptr;
    // Both contacts are empty and hold the same data. The names only help the reader; what the
    // tests exercise is the order of enters and exits.
    const engine::TriggerContact ball{};
    const engine::TriggerContact character{};
};

TEST_F(PenaltyAreaFixture, TheFirstBodyOutCalmsTheCrowdEvenWithTheBallStillInside) {
    red->onTriggerEnter(ball);
    EXPECT_EQ(MixerSnapshots::current(), "PenaltyArea");
    red->onTriggerEnter(character);
    // Two bodies have entered and one has left, yet the mood drops back: the zone does not wait
    // until it is empty.
    red->onTriggerExit(character);
    EXPECT_EQ(MixerSnapshots::current(), "InGame");
}

TEST_F(PenaltyAreaFixture, TheEndOfARoundCalmsTheCrowdWithTheBallInAZone) {
    blue->onTriggerEnter(ball);
    settle();
    EXPECT_FLOAT_EQ(system->mixer().volume("CrowdTense"), 1.0f);
    // No exit is sent for the ball, so the event alone has to bring the mood back.
    GameController::postRoundEvent.raise();
    EXPECT_EQ(MixerSnapshots::current(), "InGame");
    advance(0.5);
    EXPECT_NEAR(system->mixer().volume("CrowdTense"), 0.5f, 0.05f);
    settle();
    EXPECT_FLOAT_EQ(system->mixer().volume("CrowdTense"), 0.0f);
}

// This fixture skips the set-up of MusicFixture, which loads the mixer by hand, because here the
// manager has to load it during its own start-up.
class MusicStartupFixture : public AudioFixture {};

TEST_F(MusicStartupFixture, StartUpMakesEveryMoodUnderTheManagerWithItsMixer) {
    startEngine(BUMPBALL_ASSETS_DIR);
    AudioSystem::Config config;
    config.device = AudioSystem::Device::None;
    AudioSystem* system = eng->addSystem(std::make_unique<AudioSystem>(config));
    AudioManager* manager = makeManager(2, 1);
    // The path must be set before init, which is where the mixer gets loaded.
    manager->mixerFile = "audio/Mixer.json";
    AudioManager::init();
    EXPECT_TRUE(system->mixer().hasSnapshot("PenaltyArea"));
    EXPECT_EQ(system->mixer().currentSnapshot(), "Menu");
    std::vector<std::string> moods;
    for (engine::Transform* child : manager->transform().children()) {
        if (auto* trigger = child->gameObject().getComponent<MusicTrigger>()) {
            moods.push_back(trigger->snapshot);
            EXPECT_NE(child->gameObject().getComponent<AudioSource>(), nullptr);
        }
    }
    // Sorting makes the comparison independent of the order of the children. InGame is expected
    // twice because two separate triggers lead to that same snapshot.
    std::sort(moods.begin(), moods.end());
    EXPECT_EQ(moods, (std::vector<std::string>{"InGame", "InGame", "Menu"}));
}

} // namespace
