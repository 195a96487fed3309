#include "tutorial/IngameTutorial.h"

#include "match/GameController.h"
#include "match/Scores.h"
#include "match/VictoryCondition.h"
#include "tutorial/InGameTutorialTween.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <algorithm>

BB_REGISTER_COMPONENT(IngameTutorial)

namespace {
constexpr std::size_t BANNER_LABELS = 2;
}

void IngameTutorial::awake() {
    tweens.clear();
    for (InGameTutorialTween* tween : gameObject().getComponentsInChildren<InGameTutorialTween>(true)) {
        tweens.emplace_back(tween);
    }
    GameController::gameStartedEvent.remove(this, &IngameTutorial::showGameStart);
    GameController::gameStartedEvent.add(this, &IngameTutorial::showGameStart);
    GameController::postRoundEvent.remove(this, &IngameTutorial::showRoundStart);
    GameController::postRoundEvent.add(this, &IngameTutorial::showRoundStart);
    GameController::gameEndedEvent.remove(this, &IngameTutorial::hide);
    GameController::gameEndedEvent.add(this, &IngameTutorial::hide);
}

void IngameTutorial::onDestroy() {
    GameController::gameStartedEvent.remove(this, &IngameTutorial::showGameStart);
    GameController::postRoundEvent.remove(this, &IngameTutorial::showRoundStart);
    GameController::gameEndedEvent.remove(this, &IngameTutorial::hide);
}

void IngameTutorial::showGameStart() {
    startGameTween = true;
    show();
}

void IngameTutorial::showRoundStart() {
    // The match flow records the winner only after this event, so the recorded one is a round
    // old: after the deciding goal it still reads none, and after a rematch's first round it may
    // still name the last match's winner. The scores as they stand say whether a round follows.
    if (Scores::anyTeamAt(VictoryCondition::targetGoalCount()) != TeamID::none) {
        return;
    }
    startGameTween = false;
    show();
}

void IngameTutorial::show() {
    if (engine::GameObject* root = tweenLabelsRoot.get()) {
        root->setActive(true);
    }
    if (m_routine) {
        stopRoutine(m_routine);
    }
    m_routine = startRoutine(bannerRoutine());
}

engine::Routine IngameTutorial::bannerRoutine() {
    co_await engine::wait::nextFrame();
    const std::size_t count = std::min(BANNER_LABELS, tweens.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (InGameTutorialTween* tween = tweens[i].get()) {
            tween->PlayTutorial();
        }
    }
    co_await engine::wait::seconds(BANNER_SECONDS);
    // The routine ends here by itself; it must not stop itself through hide().
    m_routine = {};
    deactivateLabels();
}

void IngameTutorial::hide() {
    if (m_routine) {
        stopRoutine(m_routine);
    }
    m_routine = {};
    deactivateLabels();
}

void IngameTutorial::deactivateLabels() {
    if (engine::GameObject* root = tweenLabelsRoot.get()) {
        root->setActive(false);
    }
}

bool IngameTutorial::isShowing() const {
    const engine::GameObject* root = tweenLabelsRoot.get();
    return root && root->activeSelf();
}

void IngameTutorial::describe(engine::FieldVisitor& f) { f.field("tweenLabelsRoot", tweenLabelsRoot); }
