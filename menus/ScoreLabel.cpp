/*
 * Holds the two scores last shown and compares them with Scores a short delay after each round
 * ends. A team whose score differs gets a scale tween, whose end triggers the sparks and the
 * sound; both texts are then written from the stored values. A reset skips the delay and the
 * tween. The event subscriptions are made in initialize, after start-up, and released in
 * onDestroy.
 */
#include "menus/ScoreLabel.h"

#include "app/GameInitialization.h"
#include "audio/AudioManager.h"
#include "match/GameController.h"
#include "match/Scores.h"
#include "presentation/LabelEffectObject.h"
#include "util/VelkorCurves.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTweens.h"

#include <string>

BB_REGISTER_COMPONENT(ScoreLabel)

namespace {

LabelEffectObject* sparksOf(engine::UiLabel& _label, bool _red) {
    // An effect component already on the label is reused with its own colour setting; the flag is
    // set only on a newly added one.
    LabelEffectObject* sparks = _label.gameObject().getComponent<LabelEffectObject>();
    if (!sparks) {
        sparks = _label.gameObject().addComponent<LabelEffectObject>();
        sparks->red = _red;
    }
    return sparks;
}

} // namespace

void ScoreLabel::awake() {
    if (!labelTeam1) {
        if (engine::GameObject* o = gameObject().findChild("Team1Label")) {
            labelTeam1 = o->getComponent<engine::UiLabel>();
        }
    }
    if (!labelTeam2) {
        if (engine::GameObject* o = gameObject().findChild("Team2Label")) {
            labelTeam2 = o->getComponent<engine::UiLabel>();
        }
    }
    if (engine::UiLabel* red = labelTeam1.get()) {
        sparksOf(*red, true);
    }
    if (engine::UiLabel* blue = labelTeam2.get()) {
        sparksOf(*blue, false);
    }
    GameInitialization::initializeWhenDone(this, &ScoreLabel::initialize);
}

void ScoreLabel::initialize() {
    GameController::roundEndedEvent.add(this, &ScoreLabel::onRoundEnd);
    Scores::scoresResetEvent.add(this, &ScoreLabel::onReset);
    // Without VelkorCurves the curve stays empty and is handed to the tween that way. Otherwise
    // the lambda keeps its own copy of the curve.
    if (VelkorCurves::instance()) {
        const AnimationCurve slam = VelkorCurves::getCurve(VelkorCurves::VelkorCurve::scoreSlamIn);
        curve = [slam](float _t) { return slam.evaluate(_t); };
    }
    showStored();
}

void ScoreLabel::onRoundEnd() {
    // Restarts the wait, so rounds ending at 0 s and 0.4 s lead to a single update at 1.4 s.
    stopRoutine(m_pending);
    m_pending = startRoutine(delayedUpdate());
}

engine::Routine ScoreLabel::delayedUpdate() {
    co_await engine::wait::seconds(UPDATE_DELAY);
    updateWithTween();
}

void ScoreLabel::updateWithTween() {
    const int red = Scores::getScore(TeamID::red);
    const int blue = Scores::getScore(TeamID::blue);
    // With 2 and 1 stored and 3 and 1 scored, only the first label slams. The stored score moves
    // on only if its label exists.
    if (red != lastShownTeam1Score && labelTeam1) {
        lastShownTeam1Score = red;
        tween(*labelTeam1);
    }
    if (blue != lastShownTeam2Score && labelTeam2) {
        lastShownTeam2Score = blue;
        tween(*labelTeam2);
    }
    // Runs in the same call that shrinks the changed label to nothing, so the new number first
    // appears with the slam.
    showStored();
}

void ScoreLabel::tween(engine::UiLabel& _label) {
    latest = _label.gameObject().getComponent<LabelEffectObject>();
    // Zero scale hides the label until the tween takes over, which runs from scale 5 to 1 in 0.3
    // seconds.
    _label.transform().setLocalScale(glm::vec3(0.0f));
    engine::UiTweenScale* slam =
        engine::UiTweenScale::begin(_label.gameObject(), SLAM_DURATION, glm::vec3(1.0f));
    slam->from = glm::vec3(SLAM_FROM_SCALE);
    // The slam follows the game's time scale, so it slows or stops with it.
    slam->ignoreTimeScale = false;
    slam->customCurve = curve;
    // Removing first keeps a single finish call if the label's tween is reused.
    slam->onFinished.remove(this, &ScoreLabel::onTweenFinish);
    slam->onFinished.add(this, &ScoreLabel::onTweenFinish);
}

void ScoreLabel::onTweenFinish() {
    // The sound plays even when the label has no effect object.
    if (LabelEffectObject* sparks = latest.get()) {
        sparks->createEffect();
    }
    AudioManager::playEffect(AudioID::SlamInScreen);
}

void ScoreLabel::onReset() {
    lastShownTeam1Score = 0;
    lastShownTeam2Score = 0;
    showStored();
}

void ScoreLabel::showStored() {
    if (engine::UiLabel* red = labelTeam1.get()) {
        red->setText(std::to_string(lastShownTeam1Score));
    }
    if (engine::UiLabel* blue = labelTeam2.get()) {
        blue->setText(std::to_string(lastShownTeam2Score));
    }
}

// Drops a waiting update. The stored scores stay unchanged, so the next round end still finds the
// difference.
void ScoreLabel::onDisable() { stopRoutine(m_pending); }

void ScoreLabel::onDestroy() {
    // Covers a control destroyed before start-up finished, whose initialize must no longer be
    // called.
    GameInitialization::removeListenerFromInitialization(this, &ScoreLabel::initialize);
    GameController::roundEndedEvent.remove(this, &ScoreLabel::onRoundEnd);
    Scores::scoresResetEvent.remove(this, &ScoreLabel::onReset);
}

void ScoreLabel::describe(engine::FieldVisitor& f) {
    f.field("labelTeam1", labelTeam1);
    f.field("labelTeam2", labelTeam2);
}
