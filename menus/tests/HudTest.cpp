// The HUD: the goal-limit picker wraps between 1 and 100 and its label follows it; a score
// slams in a second after its round ended with the scoring team's sparks, a reset shows 0 at
// once; the play disc keeps turning while the game is paused.
#include "uikit/tests/KitFixture.h"

#include "app/GameInitialization.h"
#include "match/GameController.h"
#include "match/Scores.h"
#include "match/VictoryCondition.h"
#include "menus/DiscSpinner.h"
#include "menus/GoalLimitControls.h"
#include "menus/GoalLimitLabel.h"
#include "menus/ScoreLabel.h"
#include "presentation/EffectLibrary.h"
#include "presentation/LabelEffectObject.h"

#include "engine/ui/UiLabel.h"

#include <gtest/gtest.h>

namespace {

class Hud : public KitFixture {
protected:
    // Makes a child object of the given name, because the score test needs the labels in place
    // under the HUD before it wakes.
    engine::UiLabel* label(const std::string& _name, engine::GameObject* _parent) {
        engine::GameObject* o = engine::createObject(_name, &_parent->transform());
        return o->addComponent<engine::UiLabel>();
    }
};

// Presses the picker's handlers directly and checks the limit, the number of change events and the
// label. No frame runs between press and check, so the label has to follow at once.
TEST_F(Hud, TheGoalLimitWrapsBetweenOneAndAHundredAndItsLabelFollows) {
    engine::GameObject* picker = engine::createObject("GoalLimit", &rootObject->transform());
    auto* controls = picker->addComponent<GoalLimitControls>();
    engine::UiLabel* number = picker->addComponent<engine::UiLabel>();
    picker->addComponent<GoalLimitLabel>();
    frames(1);
    EXPECT_EQ(number->text, "5");
    int changes = 0;
    VictoryCondition::goalCountChangedEvent.add(&changes, [&changes] { ++changes; });
    struct Case {
        int from;
        void (GoalLimitControls::*press)();
        int to;
        int raises;
    };
    // An ordinary step raises the event once, a wrap twice: from 100, UI_more ends on 1 with two
    // raises.
    const Case cases[] = {{5, &GoalLimitControls::UI_more, 6, 1},       {100, &GoalLimitControls::UI_more, 1, 2},
                          {1, &GoalLimitControls::UI_less, 100, 2},     {7, &GoalLimitControls::UI_less, 6, 1},
                          {42, &GoalLimitControls::UI_resetDefaults, 5, 1}};
    for (const Case& c : cases) {
        VictoryCondition::setTargetGoalCount(c.from);
        // Setting the start value may raise the event too, so the count is cleared after it and
        // covers the press alone.
        changes = 0;
        (controls->*c.press)();
        EXPECT_EQ(VictoryCondition::targetGoalCount(), c.to) << c.from;
        EXPECT_EQ(changes, c.raises) << c.from;
        EXPECT_EQ(number->text, std::to_string(c.to));
    }
}

TEST_F(Hud, AScoreSlamsInASecondAfterItsRoundWithItsTeamsSparksAndAResetShowsNoughtAtOnce) {
    engine::Resources::setRoot(BUMPBALL_ASSETS_DIR);
    EffectLibrary::Initialize();
    engine::GameObject* hud = engine::createObject("Scores", &rootObject->transform());
    // Kept inactive while it is built, so that ScoreLabel wakes with both labels already there.
    hud->setActive(false);
    engine::UiLabel* red = label("Team1Label", hud);
    engine::UiLabel* blue = label("Team2Label", hud);
    auto* scores = hud->addComponent<ScoreLabel>();
    hud->setActive(true);
    GameInitialization::triggerAllQueuedInitializations(); // start-up is done
    frames(1);
    EXPECT_EQ(red->text, "0");
    // The test adds no LabelEffectObject itself; finding one on each label, with the right colour
    // flag, shows that the HUD set them up.
    EXPECT_TRUE(red->gameObject().getComponent<LabelEffectObject>()->red);
    EXPECT_FALSE(blue->gameObject().getComponent<LabelEffectObject>()->red);

    // The score is written straight into the table, which leaves the round's end as the signal
    // that starts the delay.
    Scores::scores[TeamID::blue] = 1;
    GameController::roundEndedEvent.raise();
    seconds(0.9f);
    EXPECT_EQ(blue->text, "0") << "not yet";
    // Now 1.05 s after the round's end: just past the delay, yet early enough to catch the label
    // still enlarged. Another 0.4 s brings it to its normal size.
    seconds(0.15f);
    EXPECT_EQ(blue->text, "1");
    EXPECT_GT(blue->transform().localScale().x, 1.0f) << "slamming in from large";
    EXPECT_EQ(scores->latest.get(), blue->gameObject().getComponent<LabelEffectObject>());
    seconds(0.4f);
    EXPECT_FLOAT_EQ(blue->transform().localScale().x, 1.0f);
    ASSERT_EQ(EffectLibrary::effectsRoot()->childCount(), 1);
    EXPECT_EQ(EffectLibrary::effectsRoot()->children().front()->gameObject().name(), "LetterEffectBlue(Clone)");

    GameController::roundEndedEvent.raise(); // a round without a goal
    // Waits longer than the one-second delay, so a wrongly queued change would have shown by now.
    seconds(1.2f);
    EXPECT_EQ(red->text, "0");
    EXPECT_EQ(blue->text, "1");

    // No time passes before the check: a reset must skip the delay that a goal has.
    Scores::ResetScores();
    EXPECT_EQ(blue->text, "0") << "at once";
}

TEST_F(Hud, ThePlayDiscTurnsOnRealTimeAndSettlesToItsSteadySpeed) {
    engine::GameObject* disc = engine::createObject("Disc", &rootObject->transform());
    disc->setActive(false);
    auto* spinner = disc->addComponent<DiscSpinner>();
    // The curve falls from 10 to 1 over its length, so the first frame is fast and the end of the
    // spin lands on baseSpeed.
    spinner->spinSpeedCurve = AnimationCurve::linear(0.0f, 10.0f, 1.0f, 1.0f);
    disc->setActive(true);
    // Stops scaled time for the whole test; a spinner that used it would never leave its first
    // speed or turn.
    engine::Time::setTimeScale(0.0f);
    frames(1);
    EXPECT_GT(spinner->currentSpeed, spinner->baseSpeed) << "a quick appearing spin";
    seconds(spinner->initialSpinDuration + 0.1f);
    EXPECT_FLOAT_EQ(spinner->currentSpeed, spinner->baseSpeed);
    const glm::quat before = disc->transform().rotation();
    seconds(1.0f);
    // The dot product of two unit quaternions is the cosine of half the angle between them. Below
    // 0.9999 means the disc turned by more than about 1.6 degrees.
    EXPECT_LT(glm::dot(before, disc->transform().rotation()), 0.9999f) << "still turning while paused";
}

} // namespace
