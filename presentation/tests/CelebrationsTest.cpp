// The goal and victory fanfare: sweeping labels, the banner and the cup.
#include "presentation/CupDisplay.h"
#include "presentation/GameDimmerQuad.h"
#include "presentation/ThemeManager.h"
#include "presentation/ScoreCheerEffects.h"
#include "presentation/VictoryText.h"

#include "app/EventManager.h"
#include "match/GoalTracker.h"
#include "match/Scores.h"
#include "match/VictoryCondition.h"
#include "persistence/GameQuality.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Testing.h"
#include "engine/core/tests/CaseFolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the fanfare components against real scores and a real winner. Scores, winner, quality, cup
// and goal listeners are static state, so they are cleared before the engine is built and, apart
// from the goal listeners, again after it is gone.
class Celebrations : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is switched first, so the settings and scores handled below work in this
        // suite's own folder.
        engine::testing::useAsFreshDataFolder(
            engine::testing::caseFolder(std::filesystem::path(BUMPBALL_TEST_TMP) / "Celebrations"));
        GameQuality::resetForNewRun();
        CupDisplay::resetForNewRun();
        GoalTracker::goalTriggered.clear();
        Scores::ResetScores();
        VictoryCondition::clearWinner();
        eng = std::make_unique<engine::testing::TestEngine>();
    }
    void TearDown() override {
        // The engine goes first, so components are destroyed before the static state they use is
        // reset. The data path is put back last.
        eng.reset();
        Scores::ResetScores();
        VictoryCondition::clearWinner();
        CupDisplay::resetForNewRun();
        GameQuality::resetForNewRun();
        engine::app::resetPersistentDataPath();
    }

    // A sweep with its two labels, not yet enabled.
    ScoreCheerEffects* sweep(ScoreCheerEffects::EffectEventTrigger _trigger) {
        engine::GameObject* holder = engine::createObject("Sweep");
        // Inactive while it is put together, so the component is not enabled before both labels
        // are attached.
        holder->setActive(false);
        auto* effects = holder->addComponent<ScoreCheerEffects>();
        effects->triggerOnEvent = _trigger;
        // The first pass finds the plain slots empty and fills them; the second finds them taken
        // and fills the mirrored ones.
        for (const char* name : {"Label", "Mirrored"}) {
            engine::GameObject* object = engine::createObject(name, &holder->transform());
            auto* text = object->addComponent<engine::UiLabel>();
            // Half of this width, 200, is part of the travel distance checked by the sweep test.
            text->width = 400.0f;
            text->setText("GOAL!");
            (effects->labelObject ? effects->labelObjectMirrored : effects->labelObject) = object;
            (effects->label ? effects->labelMirrored : effects->label) = text;
        }
        return effects;
    }

    // Builds a cup whose model is a separate child, so the part that turns is not the object that
    // is shown and hidden.
    CupDisplay* cup() {
        engine::GameObject* object = engine::createObject("Cup");
        engine::GameObject* spinning = engine::createObject("Model", &object->transform());
        auto* display = object->addComponent<CupDisplay>();
        display->rotateTarget = &spinning->transform();
        return display;
    }

    // Scores just enough goals for the team to reach the target, then has the winner worked out.
    // getWinner() is called for its effect and its result is dropped: the banner reads winner(),
    // which needs that step first.
    static void winFor(TeamID _team) {
        for (int i = 0; i < VictoryCondition::targetGoalCount(); ++i) {
            Scores::scores[_team] += 1;
        }
        VictoryCondition::getWinner();
    }

    std::unique_ptr<engine::testing::TestEngine> eng;
};

TEST_F(Celebrations, ASecondQuickGoalRestartsTheSweepInTheLatestScorersColour) {
    ScoreCheerEffects* effects = sweep(ScoreCheerEffects::EffectEventTrigger::OnGoal);
    effects->gameObject().setActive(true);
    // Half the height of 720 plus half the label width of 400: 360 + 200 = 560, the distance at
    // which a label is fully out of view.
    const float reach = 720.0f / 2.0f + 200.0f;
    EXPECT_FLOAT_EQ(effects->labelObject->transform().localPosition().y, reach) << "starts past the top";
    EXPECT_FLOAT_EQ(effects->labelObjectMirrored->transform().localPosition().y, -reach) << "past the bottom";

    GoalTracker::goalTriggered.raise(TeamID::red);
    eng->frames(60); // halfway through a 2 s sweep
    EXPECT_NEAR(effects->tween->tweenFactor(), 0.5f, 0.03f);
    // At the halfway point the label crosses the centre; the allowance is a tenth of the reach, 56
    // units.
    EXPECT_NEAR(effects->labelObject->transform().localPosition().y, 0.0f, 0.1f * reach);
    EXPECT_EQ(effects->label->color, effects->red);

    // Raised while the first sweep is still running: both tweens must jump back to zero and both
    // labels must change colour, instead of finishing the old sweep first.
    GoalTracker::goalTriggered.raise(TeamID::blue);
    EXPECT_FLOAT_EQ(effects->tween->tweenFactor(), 0.0f);
    EXPECT_FLOAT_EQ(effects->tweenMirrored->tweenFactor(), 0.0f);
    EXPECT_EQ(effects->label->color, effects->blue);
    EXPECT_EQ(effects->labelMirrored->color, effects->blue);
    eng->frames(30);
    // 30 frames are half a second of the 2 s sweep, so a quarter of it.
    EXPECT_NEAR(effects->tween->tweenFactor(), 0.25f, 0.03f);
    // Together 150 frames, 2.5 s, have passed since the restart, so the sweep is over and the
    // labels have swapped ends.
    eng->frames(120);
    EXPECT_NEAR(effects->labelObject->transform().localPosition().y, -reach, 1e-3f) << "ends past the bottom";
    EXPECT_NEAR(effects->labelObjectMirrored->transform().localPosition().y, reach, 1e-3f);

    effects->gameObject().setActive(false);
    GoalTracker::goalTriggered.raise(TeamID::red);
    // Red has just scored, yet the label keeps the blue of the goal before.
    EXPECT_EQ(effects->label->color, effects->blue) << "a hidden sweep ignores goals";
}

TEST_F(Celebrations, ALowQualityVictoryShowsTheBannerAndTheSweepButNoCup) {
    GameQuality::setUsingLowQuality(true);
    CupDisplay* display = cup();
    // The win has to be settled before the sweep and the banner are enabled, since both look up
    // the winner at that moment.
    winFor(TeamID::red);
    ScoreCheerEffects* effects = sweep(ScoreCheerEffects::EffectEventTrigger::OnVictory);
    engine::GameObject* bannerObject = engine::createObject("Banner");
    // Disabled until its label is attached; otherwise the banner would be enabled with no label
    // and do nothing.
    bannerObject->setActive(false);
    auto* banner = bannerObject->addComponent<VictoryText>();
    banner->_label = bannerObject->addComponent<engine::UiLabel>();

    effects->gameObject().setActive(true);
    bannerObject->setActive(true);
    EXPECT_EQ(effects->label->text, "RED WINS");
    EXPECT_EQ(effects->labelMirrored->text, "RED WINS");
    EXPECT_FLOAT_EQ(effects->duration, ScoreCheerEffects::VICTORY_DURATION);
    EXPECT_EQ(banner->_label->text, "RED");
    EXPECT_EQ(banner->_label->color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(display->gameObject().activeSelf()) << "no cup in low quality";
    // 70 frames are about 1.17 s: past the one-second wait for the second line and past the
    // half-second growth.
    eng->frames(70);
    EXPECT_EQ(banner->_label->text, "RED\nWINS");
    EXPECT_NEAR(bannerObject->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_GT(effects->tween->tweenFactor(), 0.1f) << "the victory sweep runs";

    GameQuality::setUsingLowQuality(false);
    // Changing the quality does not replay the banner. Turning it off and on runs onEnable()
    // again, which asks for the cup anew.
    bannerObject->setActive(false);
    bannerObject->setActive(true);
    EXPECT_TRUE(display->gameObject().activeSelf()) << "in high quality the cup comes up";
    bannerObject->setActive(false);
    EXPECT_FALSE(display->gameObject().activeSelf()) << "and goes with the banner";
}

TEST_F(Celebrations, WithNoWinnerTheBannerAndTheSweepShowNothing) {
    CupDisplay* display = cup();
    int cupRequests = 0;
    // Its address serves as the listener's key; the value is not used.
    const char key = 0;
    CupDisplay::requestVisible.add(&key, [&cupRequests] { ++cupRequests; });
    ScoreCheerEffects* effects = sweep(ScoreCheerEffects::EffectEventTrigger::OnVictory);
    engine::GameObject* bannerObject = engine::createObject("Banner");
    bannerObject->setActive(false);
    auto* banner = bannerObject->addComponent<VictoryText>();
    banner->_label = bannerObject->addComponent<engine::UiLabel>();
    banner->_label->setText("");

    // No goals were scored and no winner was set, so both components are enabled with nothing to
    // celebrate.
    effects->gameObject().setActive(true);
    bannerObject->setActive(true);
    // Runs past the one-second wait, so a wrongly started routine would have added its line by
    // now.
    eng->frames(70);
    EXPECT_FALSE(effects->labelObject->activeSelf());
    EXPECT_FALSE(effects->labelObjectMirrored->activeSelf());
    // The text given by sweep() must survive, which shows that a missing winner is not treated as
    // "not red, therefore blue".
    EXPECT_EQ(effects->label->text, "GOAL!") << "no BLUE WINS for a match nobody won";
    EXPECT_EQ(banner->_label->text, "");
    // Counts the requests themselves: a cup that merely stayed hidden would not prove that nobody
    // asked for it.
    EXPECT_EQ(cupRequests, 0);
    EXPECT_FALSE(display->gameObject().activeSelf());
}

TEST_F(Celebrations, TheDimmerTakesAPaletteChangeAtOnceAndFadesInOverEightSecondsOnADeath) {
    // The death below travels over the event bus, so a bus component has to exist in the scene.
    engine::createObject("EventManager")->addComponent<EventManager>();
    engine::GameObject* object = engine::createObject("Dimmer");
    auto* quad = object->addComponent<GameDimmerQuad>();
    auto* renderer = object->addComponent<engine::MeshRenderer>();
    // A material of its own, so the colour written to it can be read back below.
    renderer->setSharedMaterial(std::make_shared<engine::Material>());
    quad->myRenderer = renderer;
    quad->initialize();
    ASSERT_EQ(GameDimmerQuad::Instance(), quad);

    ColorPalette palette = ThemeManager::paletteOrBuiltIn(PaletteID::Orange);
    palette.setTransparentBackground(engine::Color(0.1f, 0.2f, 0.3f, 0.6f));
    // Works without a ThemeManager object, since the palette and its event are static. The dimmer
    // reacts inside this call, so no frame is needed before the checks.
    ThemeManager::setCurrentPalette(palette);
    EXPECT_EQ(quad->color, engine::Color(0.1f, 0.2f, 0.3f, 0.6f));
    // The alpha of the palette's background becomes the ceiling of the later fade.
    EXPECT_FLOAT_EQ(quad->maxAlpha, 0.6f);
    EXPECT_EQ(quad->myRenderer->material()->color(), engine::Color(0.1f, 0.2f, 0.3f, 0.6f)) << "at once";

    EventManager::TriggerEvent(VelkorEvent::PlayerDeath);
    EXPECT_TRUE(quad->activeTween);
    eng->frames(240); // half of the fade
    // 240 frames are 4 s of the 8 s fade, so the amount is 0.5 and the alpha 0.6 * 0.5 = 0.3.
    EXPECT_NEAR(quad->tweenAmount, 0.5f, 0.01f);
    EXPECT_NEAR(quad->color.a, 0.3f, 0.01f);
    // 540 frames in total, 9 s, are past the end of the fade, so the alpha rests at its ceiling.
    eng->frames(300);
    EXPECT_FALSE(quad->activeTween);
    EXPECT_FLOAT_EQ(quad->color.a, 0.6f);
    // TearDown() does not reset the theme, so the altered palette and its listeners are dropped
    // here.
    ThemeManager::resetForNewRun();
}

} // namespace
