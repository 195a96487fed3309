// The effect front: slots, channels, throttles, mute switches and their record.
#include "AudioTestSupport.h"

#include "audio/LoopAudioItem.h"
#include "physics/PostAudio.h"
#include "audio/RandomizedAudioItem.h"
#include "audio/ToggleAudioOff.h"
#include "audio/ToggleAudioOn.h"
#include "persistence/AudioSettingsContainer.h"

#include "engine/core/Collision.h"
#include "engine/core/Time.h"

using engine::log::Level;
using engine::log::LogCapture;

// --- slots ---------------------------------------------------------------------------------

TEST_F(AudioFixture, EachSlotPlaysTheIdentifierOnePlaceAfterItInDeclaredOrder) {
    // Slot 14 of the 23 is empty and leaves no entry, which gives 22. The gap does not shift later
    // slots: slot 22 still answers Missed.
    makeManager(4, 23, {14});
    AudioManager::init();
    ASSERT_EQ(group->audioDictionary.size(), 22u);
    EXPECT_EQ(group->audioDictionary.at(AudioID::ButtonPress).get(), items[0]);
    EXPECT_EQ(group->audioDictionary.at(AudioID::SlamInScreen).get(), items[8]);
    EXPECT_EQ(group->audioDictionary.at(AudioID::Bump1).get(), items[9]);
    EXPECT_EQ(group->audioDictionary.at(AudioID::RefWhistle).get(), items[13]);
    EXPECT_EQ(group->audioDictionary.at(AudioID::Missed).get(), items[22]);
    EXPECT_EQ(group->audioDictionary.count(AudioID::Cheer1), 0u); // slot 14 left empty
    for (GameAudioItem* item : items) {
        if (item) {
            EXPECT_EQ(item->group.get(), group);
        }
    }
}

TEST_F(AudioFixture, UnknownIdentifiersAndEmptySlotsSayNotFound) {
    makeManager(4, 23, {14});
    AudioManager::init();
    frameAt(1.0);
    // Default has no slot because slot 0 already answers ButtonPress, Cheer1 falls on the empty
    // slot 14, and 99 has no name, so the log shows its number.
    const struct {
        AudioID id;
        const char* line;
    } cases[] = {
        {AudioID::Default, "audio id Default not found"},
        {AudioID::Cheer1, "audio id Cheer1 not found"},
        {static_cast<AudioID>(99), "audio id 99 not found"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        AudioManager::playEffect(c.id);
        EXPECT_EQ(log.count(c.line), 1) << c.line;
    }
    EXPECT_EQ(AudioGroup::nextImdex, 0) << "nothing was played";
}

TEST_F(AudioFixture, SlotsBeyondTheLastIdentifierAreSkippedWithAWarning) {
    // With 25 slots for 23 playable identifiers, slots 23 and 24 have nothing to answer to, which
    // accounts for the two warnings.
    makeManager(2, 25);
    LogCapture log;
    AudioManager::init();
    EXPECT_EQ(group->audioDictionary.size(), 23u);
    EXPECT_EQ(log.count(Level::Warning), 2);
}

// --- channels ------------------------------------------------------------------------------

TEST_F(AudioFixture, TheFourthQuickEffectOnThreeChannelsCutsOffTheFirst) {
    makeManager(3, 23);
    AudioManager::init();
    ASSERT_EQ(group->sources.size(), 3u);
    frameAt(1.0);
    // The four plays land on channels 1, 2, 0 and 1, so the fourth takes the channel the first is
    // still sounding on.
    const AudioID ids[] = {AudioID::ButtonPress, AudioID::ButtonRelease, AudioID::ButtonLocked, AudioID::Appear};
    for (AudioID id : ids) {
        AudioManager::playEffect(id);
    }
    // Counting starts with channel 1.
    EXPECT_EQ(sourceOf(*items[0]), group->sources[1].get());
    EXPECT_EQ(sourceOf(*items[1]), group->sources[2].get());
    EXPECT_EQ(sourceOf(*items[2]), group->sources[0].get());
    engine::audio::AudioSource* taken = sourceOf(*items[3]);
    EXPECT_EQ(taken, sourceOf(*items[0]));
    EXPECT_EQ(taken->clip(), items[3]->clip);
    EXPECT_TRUE(taken->isPlaying());
    EXPECT_TRUE(sourceOf(*items[1])->isPlaying()); // the others sound on
    EXPECT_TRUE(sourceOf(*items[2])->isPlaying());
}

TEST_F(AudioFixture, ChannelsHangUnderSourcesAndNeverPlayOnCreation) {
    makeManager(3, 1);
    AudioManager::init();
    engine::GameObject* holder = group->holder.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "Sources");
    EXPECT_EQ(holder->transform().parent(), &group->transform());
    EXPECT_EQ(holder->transform().childCount(), 3);
    for (const auto& source : group->sources) {
        EXPECT_FALSE(source->playOnAwake());
        EXPECT_EQ(source->mixerGroup(), "Effects");
    }
    LogCapture log;
    group->setUp(); // the pool never grows
    EXPECT_EQ(holder->transform().childCount(), 3);
    EXPECT_EQ(group->sources.size(), 3u);
}

TEST_F(AudioFixture, AGroupWithoutChannelsStaysSilentWithoutCrashing) {
    makeManager(0, 1);
    AudioManager::init();
    frameAt(1.0);
    // The capture starts after set-up, so it holds just what the two requests log; the second
    // request adds no second warning.
    LogCapture log;
    AudioManager::playEffect(AudioID::ButtonPress);
    AudioManager::playEffect(AudioID::ButtonPress);
    EXPECT_EQ(sourceOf(*items[0]), nullptr);
    EXPECT_EQ(log.count(Level::Warning), 1);
}

// --- throttles -----------------------------------------------------------------------------

TEST_F(AudioFixture, OnlyTheFirstRequestOfAFrameSoundsWhenTheItemAsksForIt) {
    makeManager(4, 2);
    items[0]->ignoreMultipleCallsOnSingleFrame = true;
    AudioManager::init();
    frameAt(1.0);
    AudioManager::playEffect(AudioID::ButtonPress);
    AudioManager::playEffect(AudioID::ButtonPress);
    // nextImdex is static and goes up by one for each play that reaches a channel, so the tests
    // use it to count the sounds let through. Here the second request was refused.
    EXPECT_EQ(AudioGroup::nextImdex, 1);
    frameAt(1.1);
    AudioManager::playEffect(AudioID::ButtonPress);
    EXPECT_EQ(AudioGroup::nextImdex, 2);

    // Other items still sound in that frame.
    AudioManager::playEffect(AudioID::ButtonRelease);
    EXPECT_EQ(AudioGroup::nextImdex, 3);
}

TEST_F(AudioFixture, ARequestExactlyMinimumDelayAfterTheLastIsRefused) {
    makeManager(4, 1);
    GameAudioItem& item = *items[0];
    // The request times are chosen around this half second: 0.25 is too soon after lastAudio's
    // initial 0, 1.5 is exactly 0.5 after the play at 1.0, and the last one is just past it.
    item.minimumDelay = 0.5f;
    AudioManager::init();

    frameAt(0.25); // lastAudio starts at 0: too early after start
    AudioManager::playEffect(AudioID::ButtonPress);
    EXPECT_EQ(AudioGroup::nextImdex, 0);

    frameAt(1.0);
    AudioManager::playEffect(AudioID::ButtonPress);
    EXPECT_EQ(AudioGroup::nextImdex, 1);
    EXPECT_EQ(item.lastAudio, 1.0f);

    // The values 1.0, 1.5 and 0.5 are exact in binary, so no rounding blurs the result: the
    // elapsed time must exceed minimumDelay, not just reach it.
    frameAt(1.5); // exactly minimumDelay later
    AudioManager::playEffect(AudioID::ButtonPress);
    EXPECT_EQ(AudioGroup::nextImdex, 1);
    EXPECT_EQ(item.lastAudio, 1.0f);
    EXPECT_EQ(item.lastPlayedFrame, engine::Time::frameCount()) << "the frame is noted even when refused";

    // By now 0.515625 s have passed since the accepted play at 1.0. Had the refused request moved
    // lastAudio to 1.5, just 1/64 s would have passed and this one would be refused too.
    frameAt(1.5 + 1.0 / 64);
    AudioManager::playEffect(AudioID::ButtonPress);
    EXPECT_EQ(AudioGroup::nextImdex, 2);

    item.resetLastPlayed();
    EXPECT_EQ(item.lastAudio, 0.0f);
}

TEST_F(AudioFixture, TheDelayRunsOnRealTimeWhileTheGameIsFrozen) {
    makeManager(4, 1);
    items[0]->minimumDelay = 0.5f;
    AudioManager::init();
    // A scale of 0 stops scaled game time, so a delay measured on it would see no time pass
    // between the two requests and refuse the second.
    engine::Time::setTimeScale(0.0f);
    frameAt(1.0);
    AudioManager::playEffect(AudioID::ButtonPress);
    frameAt(2.0);
    AudioManager::playEffect(AudioID::ButtonPress);
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(AudioGroup::nextImdex, 2);
}

// --- mute switches -------------------------------------------------------------------------

TEST_F(AudioFixture, MutedEffectsAreNotEvenLookedUp) {
    AudioManager* manager = makeManager(4, 2);
    AudioManager::init();
    frameAt(1.0);
    manager->setSoundMuted(true);
    LogCapture log;
    // Default has no slot, so with sound on this would log a not-found line; the empty log shows
    // that the mute check comes before the lookup.
    AudioManager::playEffect(AudioID::Default);
    AudioManager::playEffect(AudioID::ButtonPress);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(AudioGroup::nextImdex, 0);
    // Even a refused play notes its frame, so a value still at -1 shows that the item was never
    // asked to play.
    EXPECT_EQ(items[0]->lastPlayedFrame, -1);
}

TEST_F(AudioFixture, MutingLetsSoundsAlreadyPlayingFinish) {
    AudioManager* manager = makeManager(4, 1);
    AudioManager::init();
    frameAt(1.0);
    AudioManager::playEffect(AudioID::ButtonPress);
    manager->setSoundMuted(true);
    EXPECT_TRUE(sourceOf(*items[0])->isPlaying());
}

TEST_F(AudioFixture, MuteSwitchesSurviveARestart) {
    {
        AudioManager* manager = makeManager(2, 1);
        AudioManager::init();
        EXPECT_FALSE(manager->isSoundMuted());
        EXPECT_FALSE(manager->isMusicMuted());
        EXPECT_FALSE(std::filesystem::exists(folder / "sndsetup")) << "nothing is written before a change";
        manager->setSoundMuted(true);
        manager->setMusicMuted(true);
    }
    startEngine();
    AudioManager* manager = makeManager(2, 1);
    AudioManager::init();
    // A fresh manager starts with both switches off, as checked above, so true here shows that the
    // sndsetup record was read back.
    EXPECT_TRUE(manager->isSoundMuted());
    EXPECT_TRUE(manager->isMusicMuted());
    // Changing one switch must keep the other's saved value: the next run expects sound muted and
    // music not.
    manager->setMusicMuted(false);

    startEngine();
    manager = makeManager(2, 1);
    AudioManager::init();
    EXPECT_TRUE(manager->isSoundMuted());
    EXPECT_FALSE(manager->isMusicMuted());
}

TEST_F(AudioFixture, TheMusicSwitchSavesFirstThenTellsItsListenersOnce) {
    AudioManager* manager = makeManager(2, 1);
    AudioManager::init();
    int raised = 0;
    bool savedBeforeRaise = false;
    // The address of this local identifies the listener to the event; its value is not used.
    const char key = 0;
    AudioManager::musicToggledEvent.add(&key, [&] {
        ++raised;
        // Loads the record from inside the event, so true here means the new value was already
        // saved when the listeners were called.
        savedBeforeRaise = DataContainer::create<AudioSettingsContainer>("sndsetup")->isMutedMusic;
    });
    manager->setMusicMuted(false); // unchanged: no save, no event
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "sndsetup"));

    manager->setMusicMuted(true);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(savedBeforeRaise);
    manager->setMusicMuted(true);
    EXPECT_EQ(raised, 1);
    manager->setSoundMuted(true); // the effects switch has no event
    EXPECT_EQ(raised, 1);
}

TEST_F(AudioFixture, TheSoundOptionShowsOnOffOrNeither) {
    AudioManager* manager = makeManager(2, 1);
    AudioManager::init();
    engine::GameObject* option = engine::createObject("SoundOption");
    // Neither state remembers being selected; both ask the manager each time, so the results below
    // follow the two switches and not the last applyLogic().
    auto* on = option->addComponent<ToggleAudioOn>();
    auto* off = option->addComponent<ToggleAudioOff>();
    EXPECT_TRUE(on->isCurrentState());
    EXPECT_FALSE(off->isCurrentState());

    off->applyLogic();
    EXPECT_TRUE(manager->isSoundMuted());
    EXPECT_TRUE(manager->isMusicMuted());
    EXPECT_FALSE(on->isCurrentState());
    EXPECT_TRUE(off->isCurrentState());

    manager->setMusicMuted(false); // as an older record might hold it
    EXPECT_FALSE(on->isCurrentState());
    EXPECT_FALSE(off->isCurrentState());

    on->applyLogic();
    EXPECT_FALSE(manager->isSoundMuted());
    EXPECT_FALSE(manager->isMusicMuted());
}

// --- guards --------------------------------------------------------------------------------

TEST_F(AudioFixture, EffectsBeforeTheManagerIsSetUpAreSilentAndSaySoOnce) {
    LogCapture log;
    AudioManager::playEffect(AudioID::RefWhistle);
    AudioManager::playEffect(AudioID::Goal);
    // Two different identifiers give a single warning, so it is limited overall and not per
    // identifier.
    EXPECT_EQ(log.count(Level::Warning), 1);
    EXPECT_EQ(AudioManager::instance(), nullptr);
}

TEST_F(AudioFixture, StartUpWithoutAManagerLogsAnError) {
    LogCapture log;
    AudioManager::init();
    EXPECT_EQ(AudioManager::instance(), nullptr);
    EXPECT_EQ(log.count(Level::Error), 1);
    EXPECT_TRUE(log.contains("one active AudioManager must exist in the scene"));
}

TEST_F(AudioFixture, ARandomizedItemWithoutClipsIsSilentAndSaysSoOnce) {
    // No slots are made here, so the item added below takes slot 0 and answers ButtonPress.
    makeManager(2, 0);
    auto* empty = engine::createObject("Empty", &group->transform())->addComponent<RandomizedAudioItem>();
    group->items.emplace_back(empty);
    AudioManager::init();
    frameAt(1.0);
    LogCapture log;
    AudioManager::playEffect(AudioID::ButtonPress);
    frameAt(2.0);
    AudioManager::playEffect(AudioID::ButtonPress);
    EXPECT_EQ(log.count(Level::Warning), 1);
    // With no clips, Play() returns before it reaches GameAudioItem::Play(), so no channel is
    // taken.
    EXPECT_EQ(AudioGroup::nextImdex, 0);
}

TEST_F(AudioFixture, ARandomizedItemPicksAmongItsClipsEvenWhenThrottled) {
    makeManager(4, 0);
    auto* item = engine::createObject("Variants", &group->transform())->addComponent<RandomizedAudioItem>();
    // Set before init() on purpose: set() resolves clipNames only while clips is empty, so these
    // test clips are kept.
    item->clips = {testClip("a"), testClip("b"), testClip("c")};
    item->ignoreMultipleCallsOnSingleFrame = true;
    group->items.emplace_back(item);
    AudioManager::init();
    std::vector<bool> heard(3, false);
    // With 60 independent, uniform picks among three clips, the chance that a given clip never
    // comes up is (2/3)^60, about 3 in 100 billion.
    for (int frame = 1; frame <= 60; ++frame) {
        frameAt(frame * 0.1);
        AudioManager::playEffect(AudioID::ButtonPress);
        const auto playing = sourceOf(*item)->clip();
        for (std::size_t i = 0; i < 3; ++i) {
            heard[i] = heard[i] || playing == item->clips[i];
        }
    }
    EXPECT_EQ(heard, std::vector<bool>(3, true));

    // Cleared so that a new pick can be seen: Play() assigns the clip first, and the one-per-frame
    // throttle refuses the play after that.
    item->clip = nullptr;
    AudioManager::playEffect(AudioID::ButtonPress); // refused: same frame
    EXPECT_NE(item->clip, nullptr);
}

// --- loops and posts -----------------------------------------------------------------------

TEST_F(AudioFixture, ALoopPlaysOnItsOwnSourceAndRestartsOnlyWhenAskedTo) {
    makeManager(2, 0);
    engine::GameObject* object = engine::createObject("Bed");
    auto* loop = object->addComponent<LoopAudioItem>();
    // Must be set before setSource(), which passes the clip on at that moment. At 2 seconds long,
    // it does not wrap around in the half second played below.
    loop->clip = testClip("bed", 2.0f);
    auto* own = object->addComponent<engine::audio::AudioSource>();
    loop->setSource(own);
    EXPECT_TRUE(own->loop());
    EXPECT_EQ(own->clip(), loop->clip);

    frameAt(1.0);
    loop->Play();
    EXPECT_TRUE(own->isPlaying());
    frameAt(1.5);
    const float before = own->time();
    // Half a second has passed since Play(); the position must be well above 0 here, or a wrong
    // rewind by the next call would not show.
    EXPECT_GT(before, 0.4f);
    loop->Play(); // already sounding: left alone
    EXPECT_FLOAT_EQ(own->time(), before);

    loop->restartOnDupcliate = true;
    loop->Play();
    EXPECT_FLOAT_EQ(own->time(), 0.0f);
    EXPECT_EQ(AudioGroup::nextImdex, 0) << "never on the group's channels";

    loop->pause();
    EXPECT_TRUE(own->isPaused());
    loop->unpause();
    EXPECT_TRUE(own->isPlaying());
    loop->Stop();
    EXPECT_FALSE(own->isPlaying());
}

TEST_F(AudioFixture, APostRingsOnlyWhenTheBallHitsIt) {
    makeManager(4, 23);
    AudioManager::init();
    frameAt(1.0);
    auto* post = engine::createObject("Post")->addComponent<PostAudio>();
    engine::Collision contact;
    // Layers 8 and 10 are the neighbours of 9, the one that rings, so the match has to be exact.
    for (int layer : {10, 8, 0}) {
        contact.layer = layer;
        post->onCollisionEnter(contact);
    }
    EXPECT_EQ(AudioGroup::nextImdex, 0);
    contact.layer = 9;
    post->onCollisionEnter(contact);
    EXPECT_EQ(AudioGroup::nextImdex, 1);
    // Slot 22 answers Missed, so that is the sound a hit on the post plays.
    EXPECT_NE(sourceOf(*items[22]), nullptr);
}

// --- left and right ------------------------------------------------------------------------

TEST_F(AudioFixture, EffectsLeanTowardWhereTheyHappenedAndTheNextPlayIsCentred) {
    // With one channel, both plays of Bump2 share it, and a pan left by the first would still be
    // there for the second.
    makeManager(1, 23);
    AudioManager::init();
    frameAt(1.0);
    AudioManager::playEffectAt(AudioID::Bump2, glm::vec3(5.0f, 0.0f, 3.0f));
    engine::audio::AudioSource* channel = sourceOf(*items[10]);
    ASSERT_NE(channel, nullptr);
    // Half of MAX_PAN at x = 5 fits a lean that grows evenly with x and is full at 10, as the
    // cases below check on the left side.
    EXPECT_NEAR(channel->pan(), 0.5f * AudioManager::MAX_PAN, 1e-5f);
    frameAt(1.5);
    AudioManager::playEffect(AudioID::Bump2);
    EXPECT_EQ(channel->pan(), 0.0f);

    struct Case {
        float x;
        float pan;
    };
    // The pan is held at MAX_PAN, so x = 40 does not give four times the lean of 10. A position
    // that is not a number gives the centre instead of passing the NaN on to the channel.
    for (const Case c : {Case{0.0f, 0.0f}, Case{-10.0f, -AudioManager::MAX_PAN}, Case{40.0f, AudioManager::MAX_PAN},
                         Case{std::nanf(""), 0.0f}}) {
        EXPECT_FLOAT_EQ(AudioManager::panForPosition(c.x), c.pan) << c.x;
    }
}
