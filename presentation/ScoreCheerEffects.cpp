/*
 * Sends two labels across the screen in opposite directions, for each goal or once for a won
 * match. Enabling chooses the mode: for goals it builds the tweens and subscribes, and each goal
 * then recolours and replays them; for a victory it builds, colours, writes and plays in one go.
 * The tweens have to be built before playEffect(), which skips missing ones.
 */
#include "presentation/ScoreCheerEffects.h"

#include "match/GoalTracker.h"
#include "match/VictoryCondition.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiTweens.h"

BB_REGISTER_COMPONENT(ScoreCheerEffects)

void ScoreCheerEffects::describe(engine::FieldVisitor& f) {
    f.field("triggerOnEvent", triggerOnEvent);
    f.field("labelObject", labelObject);
    f.field("labelObjectMirrored", labelObjectMirrored);
    f.field("label", label);
    f.field("labelMirrored", labelMirrored);
    f.field("blue", blue);
    f.field("red", red);
    f.field("duration", duration);
}

// Reuses a tween already on the object, so enabling again reconfigures it instead of stacking a
// second one. It is left disabled until playEffect() starts it.
engine::UiTweenPosition* ScoreCheerEffects::makeTween(engine::GameObject& _object, const glm::vec3& _from,
                                                      const glm::vec3& _to) {
    auto* made = _object.getComponent<engine::UiTweenPosition>();
    if (!made) {
        made = _object.addComponent<engine::UiTweenPosition>();
    }
    made->duration = duration;
    made->delay = 0.0f;
    made->style = engine::UiTween::Style::Once;
    made->ignoreTimeScale = false;
    made->from = _from;
    made->to = _to;
    made->resetToBeginning();
    made->setEnabled(false);
    return made;
}

void ScoreCheerEffects::setupEffect() {
    engine::GameObject* down = labelObject.get();
    engine::GameObject* up = labelObjectMirrored.get();
    // The mirrored label is optional: only the first label is measured, for both sweeps, and the
    // colour and text loops skip a null one.
    if (!down || !up || !label) {
        return;
    }
    // The label's width decides how far past the edges both sweeps start and end.
    // The UI's height is its root's active height (720 without a root yet).
    const engine::UiRoot* root = engine::UiRoot::main();
    const float height = static_cast<float>(root ? root->activeHeight : 720);
    // A height of 720 and a label 400 wide give 360 + 200 = 560, so the sweeps run between 560 and
    // -560.
    const float reach = height / 2.0f + label->width / 2.0f;
    const glm::vec3 top(0.0f, reach, 0.0f);
    const glm::vec3 bottom(0.0f, -reach, 0.0f);
    // Only x is kept from the current position. The sweep never changes x, so repeated set-ups
    // start from the same place.
    const glm::vec3 downX(down->transform().localPosition().x, 0.0f, 0.0f);
    const glm::vec3 upX(up->transform().localPosition().x, 0.0f, 0.0f);
    down->transform().setLocalPosition(downX + top);
    up->transform().setLocalPosition(upX + bottom);
    tween = makeTween(*down, downX + top, downX + bottom);
    tweenMirrored = makeTween(*up, upX + bottom, upX + top);
}

void ScoreCheerEffects::playEffect() {
    for (engine::UiTweenPosition* sweep : {tween.get(), tweenMirrored.get()}) {
        if (sweep) {
            sweep->resetToBeginning();
            sweep->setTweenFactor(0.0f);
            sweep->playForward();
        }
    }
}

void ScoreCheerEffects::colourLabels(const engine::Color& _colour) {
    for (engine::UiLabel* text : {label.get(), labelMirrored.get()}) {
        if (text) {
            text->color = _colour;
        }
    }
}

void ScoreCheerEffects::showLabels(bool _shown) {
    for (engine::GameObject* object : {labelObject.get(), labelObjectMirrored.get()}) {
        if (object) {
            object->setActive(_shown);
        }
    }
}

void ScoreCheerEffects::onGoal(TeamID _whodunnit) {
    // Every team value other than red gets blue.
    colourLabels(_whodunnit == TeamID::red ? red : blue);
    playEffect();
}

void ScoreCheerEffects::onEnable() {
    switch (triggerOnEvent) {
    case EffectEventTrigger::OnGoal:
        setupEffect();
        // Removing first keeps a second enable from leaving two subscriptions, which would run
        // onGoal() twice for a goal.
        GoalTracker::goalTriggered.remove(this, &ScoreCheerEffects::onGoal);
        GoalTracker::goalTriggered.add(this, &ScoreCheerEffects::onGoal);
        break;
    case EffectEventTrigger::OnVictory: {
        // Has to come before setupEffect(), because makeTween() copies the duration into the
        // tweens. It replaces the value from the scene data.
        duration = VICTORY_DURATION;
        setupEffect();
        // The winner is read once, here, so it must be decided before this component is enabled.
        const TeamID winner = VictoryCondition::getWinner();
        // No winner, no sweep: the banner shows nothing either.
        if (winner == TeamID::none) {
            showLabels(false);
            break;
        }
        showLabels(true);
        const bool redWon = winner == TeamID::red;
        colourLabels(redWon ? red : blue);
        for (engine::UiLabel* text : {label.get(), labelMirrored.get()}) {
            if (text) {
                text->setText(redWon ? "RED WINS" : "BLUE WINS");
            }
        }
        playEffect();
        break;
    }
    case EffectEventTrigger::DEFAULT:
        break;
    }
}

// Runs whatever the trigger is; only the goal mode has a subscription to remove.
void ScoreCheerEffects::onDisable() { GoalTracker::goalTriggered.remove(this, &ScoreCheerEffects::onGoal); }
