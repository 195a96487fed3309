// The options screen's switches: each one's cycle, and that what it chose is there after a
// restart of the game on the same data folder.
#include "engine/core/tests/CaseFolder.h"
#include "app/AppReset.h"
#include "audio/AudioManager.h"
#include "audio/EffectAudioGroup.h"
#include "audio/ToggleAudioOff.h"
#include "audio/ToggleAudioOn.h"
#include "match/Player.h"
#include "menus/FollowModeToggle.h"
#include "menus/GenericEnumToggleLabel.h"
#include "menus/OptionToggle.h"
#include "menus/PlayerSelectScript.h"
#include "menus/ToggleAI.h"
#include "menus/ToggleAIOff.h"
#include "menus/ToggleAIOn.h"
#include "menus/ToggleReplaysOff.h"
#include "menus/ToggleReplaysOn.h"
#include "menus/ToggleStateHolder.h"
#include "menus/ToggleStateSetTextOnEnable.h"
#include "menus/UseGoalAnimationsToggle.h"
#include "menus/UseLowQualityBallToggle.h"
#include "persistence/GameQuality.h"
#include "physics/OptionSwitches.h"
#include "physics/PhysicsSettings.h"
#include "presentation/ToggleQualityHi.h"
#include "presentation/ToggleQualityLo.h"
#include "uikit/VelkorLabel.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Testing.h"
#include "engine/ui/UiLabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the switches in a bare test engine, taps them through UI_toggle, and checks the label,
// the setting behind it and what comes back after a restart. SetUp points the game at a fresh data
// folder before boot, which reads the stored options; restart then tears the engine down and boots
// again on the same folder. Two kinds of switch are built: enumSwitch makes one whose label
// follows a value, stateSwitch one that shows one child object per state. Objects belong to the
// engine, so pointers from before a restart must not be used after it, and the cases build their
// switches anew.
class OptionToggles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
        // Must come before boot, which would otherwise read the options of whatever folder was in
        // use.
        engine::testing::useAsFreshDataFolder(folder);
        boot();
    }
    void TearDown() override {
        // The engine and its objects go first, then the app's static state, and the data path
        // last, so the next test starts from none of this one's settings.
        eng.reset();
        resetAppForNewRun();
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }

    // A run of the game as far as the switches need it: the sound manager and the stored
    // option switches, applied as start-up applies them.
    void boot() {
        // The engine has to be there before the first object is created.
        eng = std::make_unique<engine::testing::TestEngine>();
        engine::GameObject* root = engine::createObject("AudioManager");
        auto* manager = root->addComponent<AudioManager>();
        auto* effects = engine::createObject("Effects", &root->transform())->addComponent<EffectAudioGroup>();
        effects->channels = 1;
        // The manager is given its effects group, here with a single channel, before init runs.
        manager->audioEffects = effects;
        AudioManager::init();
        // Brings the saved switches into PhysicsSettings, so the cases can check a restart there
        // without building any switch.
        OptionSwitches::applyStored();
        eng->runFrame();
    }
    void restart() {
        eng.reset();
        // Without this the static settings would simply survive, and a restart case would pass
        // even if nothing had been saved.
        resetAppForNewRun();
        boot();
    }

    // An enum switch with its value label, as the options screen carries it.
    template <class T>
    T* enumSwitch(const std::string& _name) {
        engine::GameObject* o = engine::createObject(_name);
        auto* uiLabel = o->addComponent<engine::UiLabel>();
        auto* velkorLabel = o->addComponent<VelkorLabel>();
        velkorLabel->label = uiLabel;
        T* toggle = o->addComponent<T>();
        auto* shown = o->addComponent<GenericEnumToggleLabel>();
        shown->toggle = toggle;
        shown->label = velkorLabel;
        // Wired by method name: a change of value calls UI_updateLabel on the label component,
        // which then writes the new words.
        toggle->valueChangedSceneEvent.add(shown, "UI_updateLabel");
        // One frame lets the new components start, so the label already shows the current value
        // when the switch is handed back.
        eng->runFrame();
        m_labels[o] = uiLabel;
        return toggle;
    }
    // Works only for switches made by enumSwitch; for others `at` throws, as they were never
    // entered in the map.
    std::string labelOf(const engine::Component* _c) { return m_labels.at(&_c->gameObject())->text; }

    // A state switch: a label, a holder and one child per state with its text; the states are
    // made by `_addStates` on the objects given.
    struct StateSwitch {
        // The pointers are borrowed from the engine, and `states` keeps the order in which the
        // taps step through them.
        OptionToggle* toggle = nullptr;
        engine::UiLabel* label = nullptr;
        std::vector<engine::GameObject*> states;
    };
    StateSwitch stateSwitch(const std::vector<std::string>& _texts,
                            const std::function<void(engine::GameObject&, std::size_t)>& _addState) {
        StateSwitch s;
        // Builds Switch with two children, Label and States; below States comes one object per
        // text, each with a Text child holding the words it puts on the label.
        engine::GameObject* o = engine::createObject("Switch");
        engine::GameObject* labelObject = engine::createObject("Label", &o->transform());
        s.label = labelObject->addComponent<engine::UiLabel>();
        labelObject->addComponent<VelkorLabel>()->label = s.label;
        engine::GameObject* holderObject = engine::createObject("States", &o->transform());
        auto* holder = holderObject->addComponent<ToggleStateHolder>();
        for (std::size_t i = 0; i < _texts.size(); ++i) {
            engine::GameObject* stateObject = engine::createObject(_texts[i], &holderObject->transform());
            // The caller decides what kind of state this is; the index tells it which one, counted
            // from 0 in the order of the texts.
            _addState(*stateObject, i);
            engine::GameObject* text = engine::createObject("Text", &stateObject->transform());
            text->addComponent<ToggleStateSetTextOnEnable>()->labelText = _texts[i];
            s.states.push_back(stateObject);
        }
        (void)holder;
        // Added last, when the label and the states are in place, so the switch can find them; the
        // frame after it lets the switch pick its current state.
        s.toggle = o->addComponent<OptionToggle>();
        eng->runFrame();
        return s;
    }
    // One digit per state, 1 for the active one: "01" means the second of two is showing, and
    // "000" that none of three is.
    static std::string shown(const StateSwitch& _s) {
        std::string out;
        for (const engine::GameObject* state : _s.states) {
            out += state->activeSelf() ? "1" : "0";
        }
        return out;
    }
    StateSwitch soundSwitch() {
        return stateSwitch({"SOUND ON", "SOUND OFF"}, [](engine::GameObject& o, std::size_t i) {
            // The order matters: the on state is first, so "10" reads as sound on and "01" as
            // sound off.
            if (i == 0) {
                o.addComponent<ToggleAudioOn>();
            } else {
                o.addComponent<ToggleAudioOff>();
            }
        });
    }
    StateSwitch qualitySwitch() {
        return stateSwitch({"HIGH", "LOW"}, [](engine::GameObject& o, std::size_t i) {
            if (i == 0) {
                o.addComponent<ToggleQualityHi>();
            } else {
                o.addComponent<ToggleQualityLo>();
            }
        });
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::testing::TestEngine> eng;

private:
    // Finds the label that belongs to a switch's object. It owns neither, and building a switch
    // enters its object afresh.
    std::map<const engine::GameObject*, engine::UiLabel*> m_labels;
};

} // namespace

TEST_F(OptionToggles, FollowModeCyclesFromFollowFullToAspectOnlyAndRound) {
    auto* toggle = enumSwitch<FollowModeToggle>("Camera");
    ASSERT_EQ(PhysicsSettings::cameraFollowMode, PhysicsFollowMode::followFull);
    EXPECT_EQ(labelOf(toggle), "CLOSE-UP");
    // The label shows a player's words; the value keeps its declared name.
    const struct {
        PhysicsFollowMode mode;
        const char* name;
        const char* shown;
    } cycle[] = {{PhysicsFollowMode::aspectOnly, "aspectOnly", "WHOLE PITCH"},
                 {PhysicsFollowMode::follow, "follow", "FOLLOW"},
                 {PhysicsFollowMode::followFull, "followFull", "CLOSE-UP"}};
    for (const auto& step : cycle) {
        toggle->UI_toggle();
        EXPECT_EQ(PhysicsSettings::cameraFollowMode, step.mode) << step.name;
        EXPECT_EQ(toggle->getCurrentAsString(), step.name);
        EXPECT_EQ(labelOf(toggle), step.shown);
    }
}

TEST_F(OptionToggles, GoalAnimationsTappedTwiceComeBackAndWriteTheSettingTwice) {
    auto* toggle = enumSwitch<UseGoalAnimationsToggle>("Goal animations");
    // Counts change events: the second tap brings back the starting value but must still be
    // reported, so two are expected and not none.
    int writes = 0;
    toggle->valueChangedEvent.add(this, [&writes] { ++writes; });
    EXPECT_EQ(labelOf(toggle), "ON");
    toggle->UI_toggle();
    EXPECT_EQ(PhysicsSettings::useGoalAnimations, BooleanAsEnum::False);
    EXPECT_EQ(toggle->getCurrentAsString(), "False");
    EXPECT_EQ(labelOf(toggle), "OFF");
    toggle->UI_toggle();
    EXPECT_EQ(PhysicsSettings::useGoalAnimations, BooleanAsEnum::True);
    EXPECT_EQ(writes, 2);
}

TEST_F(OptionToggles, EachPresentationSwitchIsKeptOverARestart) {
    auto* camera = enumSwitch<FollowModeToggle>("Camera");
    auto* goals = enumSwitch<UseGoalAnimationsToggle>("Goal animations");
    auto* ball = enumSwitch<UseLowQualityBallToggle>("Ball");
    // Two taps take the camera from followFull over aspectOnly to follow, and one tap turns each
    // of the others. All three end up away from their defaults, so a setting that was lost would
    // show.
    camera->UI_toggle();
    camera->UI_toggle(); // follow
    goals->UI_toggle();  // False
    ball->UI_toggle();   // True
    // The file is there before the restart, so the taps themselves save and nothing waits for the
    // game to close.
    EXPECT_TRUE(std::filesystem::exists(folder / OptionSwitches::PATH));

    restart();
    EXPECT_EQ(PhysicsSettings::cameraFollowMode, PhysicsFollowMode::follow);
    EXPECT_EQ(PhysicsSettings::useGoalAnimations, BooleanAsEnum::False);
    EXPECT_EQ(PhysicsSettings::useLowQualityBall, BooleanAsEnum::True);
    // Built new after the restart and never tapped, so the words come from the stored value alone.
    EXPECT_EQ(labelOf(enumSwitch<FollowModeToggle>("Camera")), "FOLLOW");
    EXPECT_EQ(labelOf(enumSwitch<UseGoalAnimationsToggle>("Goal animations")), "OFF");
    EXPECT_EQ(labelOf(enumSwitch<UseLowQualityBallToggle>("Ball")), "ON");
}

TEST_F(OptionToggles, OpeningTheScreenWritesNothingAndAFreshFolderGivesTheDefaults) {
    enumSwitch<FollowModeToggle>("Camera");
    enumSwitch<UseGoalAnimationsToggle>("Goal animations");
    // Building a switch and showing its value must not count as a choice; only a tap may create
    // the file.
    EXPECT_FALSE(std::filesystem::exists(folder / OptionSwitches::PATH));
    EXPECT_EQ(PhysicsSettings::cameraFollowMode, PhysicsFollowMode::followFull);
    EXPECT_EQ(PhysicsSettings::useGoalAnimations, BooleanAsEnum::True);
    EXPECT_EQ(PhysicsSettings::useLowQualityBall, BooleanAsEnum::False);
}

TEST_F(OptionToggles, AnUnknownStoredFollowModeIsNamedAndTheDefaultKept) {
    // Writes the options file directly, past the switches, with a number that matches no follow
    // mode and one good setting beside it.
    OptionSwitchesContainer bad;
    bad.path = OptionSwitches::PATH;
    bad.cameraFollowMode = 7;
    bad.useLowQualityBall = true;
    ASSERT_TRUE(bad.save());
    // Starts capturing before the restart, as the message is logged while the stored options are
    // applied.
    engine::log::LogCapture log;
    restart();
    EXPECT_EQ(log.count("options: stored camera follow mode 7 is unknown; the camera keeps 2"), 1);
    // The unknown number is dropped and the default stays, while the ball's setting from the same
    // file is still taken: one bad entry doesn't void the others.
    EXPECT_EQ(PhysicsSettings::cameraFollowMode, PhysicsFollowMode::followFull);
    EXPECT_EQ(PhysicsSettings::useLowQualityBall, BooleanAsEnum::True) << "the other switches still apply";
}

TEST_F(OptionToggles, SoundSwitchCyclesOnOffAndIsKeptOverARestart) {
    StateSwitch sound = soundSwitch();
    EXPECT_EQ(shown(sound), "10");
    EXPECT_EQ(sound.label->text, "SOUND ON");
    sound.toggle->UI_toggle();
    EXPECT_EQ(shown(sound), "01");
    EXPECT_EQ(sound.label->text, "SOUND OFF");
    // The one switch stands for both, so a single tap must mute effects and music alike.
    EXPECT_TRUE(AudioManager::instance()->isSoundMuted());
    EXPECT_TRUE(AudioManager::instance()->isMusicMuted());

    restart();
    StateSwitch again = soundSwitch();
    // No tap has been made since the restart; the off state is picked from what was stored, and
    // the next tap goes back to on.
    EXPECT_EQ(shown(again), "01");
    EXPECT_EQ(again.label->text, "SOUND OFF");
    again.toggle->UI_toggle();
    EXPECT_EQ(shown(again), "10");
    EXPECT_FALSE(AudioManager::instance()->isMusicMuted());
}

TEST_F(OptionToggles, QualitySwitchCyclesAndIsKeptOverARestart) {
    StateSwitch quality = qualitySwitch();
    EXPECT_EQ(shown(quality), "10");
    quality.toggle->UI_toggle();
    EXPECT_EQ(shown(quality), "01");
    EXPECT_EQ(quality.label->text, "LOW");
    // Read from the setting itself, so the tap is known to change the quality and not just the
    // label.
    EXPECT_TRUE(GameQuality::isUsingLowQuality());

    restart();
    StateSwitch again = qualitySwitch();
    EXPECT_EQ(shown(again), "01");
    EXPECT_EQ(again.label->text, "LOW");
}

TEST_F(OptionToggles, AStateSwitchWithNoCurrentStateShowsNoneAndItsFirstTapShowsTheSecond) {
    StateSwitch s = stateSwitch({"A", "B", "C"}, [](engine::GameObject& o, std::size_t) {
        o.addComponent<ToggleReplaysOn>(); // never current
    });
    // No state reports itself as current, so none is shown. The tap still steps on as if from the
    // first, which gives B; two more go to C and round to A, hence "100".
    EXPECT_EQ(shown(s), "000");
    s.toggle->UI_toggle();
    EXPECT_EQ(shown(s), "010");
    EXPECT_EQ(s.label->text, "B");
    s.toggle->UI_toggle();
    s.toggle->UI_toggle();
    EXPECT_EQ(shown(s), "100") << "wraps after the last";
}

TEST_F(OptionToggles, TheReplaySwitchStartsOffAndATapChangesOnlyItsLook) {
    StateSwitch s = stateSwitch({"REPLAYS ON", "REPLAYS OFF"}, [](engine::GameObject& o, std::size_t i) {
        if (i == 0) {
            o.addComponent<ToggleReplaysOn>();
        } else {
            o.addComponent<ToggleReplaysOff>();
        }
    });
    // The off state is second in the list, so it is the current one from the start, and a single
    // tap wraps round to the first.
    EXPECT_EQ(shown(s), "01");
    s.toggle->UI_toggle();
    EXPECT_EQ(shown(s), "10");
    EXPECT_EQ(s.label->text, "REPLAYS ON");
}

TEST_F(OptionToggles, ASwitchWithoutStatesSaysSoAndDoesNothing) {
    engine::GameObject* o = engine::createObject("Lonely switch");
    auto* toggle = o->addComponent<OptionToggle>();
    engine::log::LogCapture log;
    // With no states to step through, the tap must only log the message with the object's name, so
    // a badly built screen can be traced.
    toggle->UI_toggle();
    EXPECT_EQ(log.count("OptionToggle states not setup: Lonely switch"), 1);
}

TEST_F(OptionToggles, TheSeatSwitchWritesItsPlayersComputerControlAndNothingWithoutOne) {
    engine::GameObject* widget = engine::createObject("Seat widget");
    auto* seat = widget->addComponent<PlayerSelectScript>();
    auto* master = widget->addComponent<ToggleAI>();
    // The states are told which ToggleAI they belong to as they are made; the link back from it to
    // the switch can be set only once the switch exists.
    StateSwitch s = stateSwitch({"HUMAN", "CPU"}, [master](engine::GameObject& o, std::size_t i) {
        if (i == 0) {
            o.addComponent<ToggleAIOff>()->toggleMaster = master;
        } else {
            o.addComponent<ToggleAIOn>()->toggleMaster = master;
        }
    });
    master->toggleControl = s.toggle;
    EXPECT_FALSE(master->isAiControlled());
    // With no player on the seat there is nowhere to keep the choice, so it must still read false
    // afterwards.
    master->setAiControlled(true); // no player: nothing to write
    EXPECT_FALSE(master->isAiControlled());

    Player* player = engine::createObject("Player")->addComponent<Player>();
    seat->setPlayer(player);
    // The switch started while the seat was empty, so it is told to look again now that a player
    // is there; a new player is under human control, which gives "10".
    s.toggle->loadState();
    EXPECT_EQ(shown(s), "10");
    s.toggle->UI_toggle();
    // Asked of the player and not of the switch, since the tap has to reach through the seat to
    // the player it holds.
    EXPECT_TRUE(player->aiControlled());
    EXPECT_EQ(s.label->text, "CPU");
    s.toggle->UI_toggle();
    EXPECT_FALSE(player->aiControlled());
}
