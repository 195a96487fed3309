/*
 * Scales an element between 0 and 1, and shrinks many elements together through a static event and
 * one shared timer. Enabling may grow the element and subscribes it to state exits, start finishes
 * pending anchor work and repeats that step, and disabling unsubscribes. If no scale tween is
 * assigned, a coroutine makes one and plays the direction requested last.
 */
#include "uikit/VelkorUITween.h"

#include "app/GameState.h"
#include "app/StateLinks.h"
#include "app/VelkorGame.h"
#include "util/Timer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/UiWidget.h"

#include <algorithm>

BB_REGISTER_COMPONENT(VelkorUITween)

namespace {
using TweenOutListener = void (VelkorUITween::*)(GameStateID);
// tweenOut is overloaded, so the pointer type selects the version taking a state. Adding and
// removing the listener both use this one value.
constexpr TweenOutListener kTweenOutListener = &VelkorUITween::tweenOut;
const statelinks::ProvidedTweenOut tweenOutForStates{&VelkorUITween::tweenOutAll};
} // namespace

void VelkorUITween::tweenOutAll(GameStateID _stateId, std::function<void()> _doAfterTweens) {
    if (!tweenOutEvent.empty()) {
        tweenOutEvent.raise(_stateId);
    }
    // The timer is set even when no element is subscribed, so the follow-up does not depend on
    // anything being there to shrink.
    if (Timer* shared = uiTweenOutTimer()) {
        shared->setTimer(SCALE_TWEEN_DURATION, std::move(_doAfterTweens), false);
    }
}

Timer* VelkorUITween::uiTweenOutTimer() {
    Timer* shared = s_uiTweenOutTimer.get();
    // The timer sits on an object of its own that can be destroyed, so a missing one and one about
    // to go both lead to a new timer.
    if (!shared || shared->isDestroyPending()) {
        shared = Timer::create();
        shared->gameObject().setName("UITweenOutTimer");
        shared->ignoreTimeScale = true;
        s_uiTweenOutTimer = shared;
    }
    return shared;
}

void VelkorUITween::resetForNewRun() {
    s_uiTweenOutTimer.reset();
    tweenOutEvent.clear();
}

// With no game, no current states or an empty list the answer is false, and the element does not
// grow by itself.
bool VelkorUITween::isValidForStateBasedTweenIn() const {
    const VelkorGame* game = VelkorGame::Instance();
    if (!game) {
        return false;
    }
    auto listed = [this](const GameState* state) {
        return state && std::find(tweenableStates.begin(), tweenableStates.end(), state->id()) != tweenableStates.end();
    };
    return listed(game->currentState()) || listed(game->currentTopTierState());
}

void VelkorUITween::tweenIn() {
    m_lastFrom = 0.0f;
    m_lastTo = 1.0f;
    if (!scaleTween) {
        startRoutine(makeTweenThenReplay());
    }
    // Does nothing while no tween exists; the coroutine's replay then supplies the animation.
    essentialTween(0.0f, 1.0f);
}

void VelkorUITween::tweenOut() {
    m_lastFrom = 1.0f;
    m_lastTo = 0.0f;
    if (!scaleTween) {
        startRoutine(makeTweenThenReplay());
    }
    essentialTween(1.0f, 0.0f);
}

void VelkorUITween::tweenOut(GameStateID _stateId) {
    if (std::find(tweenableStates.begin(), tweenableStates.end(), _stateId) != tweenableStates.end()) {
        tweenOut();
    }
}

void VelkorUITween::setOutImmediately() {
    if (engine::UiTweenScale* tween = scaleTween.get()) {
        // Switched off first, so that a running tween does not write over the zero scale set
        // below.
        tween->setEnabled(false);
    }
    transform().setLocalScale(glm::vec3(0.0f));
}

engine::Routine VelkorUITween::makeTweenThenReplay() {
    engine::UiTweenScale* tween =
        engine::UiTweenScale::begin(gameObject(), SCALE_TWEEN_DURATION, glm::vec3(m_lastTo), 0.0f);
    tween->steeperCurves = true;
    scaleTween = tween;
    co_await engine::wait::nextFrame();
    // The members are read after the wait, not before. If tweenIn and then tweenOut were called
    // within that frame, they hold 1 and 0, and the replay shrinks the element.
    essentialTween(m_lastFrom, m_lastTo);
}

void VelkorUITween::essentialTween(float _from, float _to) {
    engine::UiTweenScale* tween = scaleTween.get();
    if (!tween) {
        return;
    }
    tween->to = glm::vec3(_to);
    tween->from = glm::vec3(_from);
    // The end points are set before the rewind. A call halfway through an animation starts again
    // at _from instead of going on from the present scale.
    tween->resetToBeginning();
    tween->playForward();
}

void VelkorUITween::cacheWidgetsToAnchor() {
    // Emptied first so that a repeated call does not list a widget twice.
    widgetsToReanchor.clear();
    for (engine::UiWidget* w : gameObject().getComponentsInChildren<engine::UiWidget>(true)) {
        widgetsToReanchor.emplace_back(w);
    }
}

// Listed widgets hold back the enabling step until start has dealt with their anchors.
void VelkorUITween::awake() { m_reanchorPending = !widgetsToReanchor.empty(); }

void VelkorUITween::onEnable() { whenEnabled(); }

void VelkorUITween::start() { onStartStep(); }

void VelkorUITween::onDisable() { whenDisabled(); }

void VelkorUITween::whenEnabled() {
    if (m_reanchorPending) {
        return; // the start step runs this again once the anchors are set
    }
    // A manually triggered element only skips this automatic growth; it still subscribes to state
    // exits below.
    if (!isManuallyTriggered && (ignorePerStateTweening || isValidForStateBasedTweenIn())) {
        tweenIn();
    }
    if (ignorePerStateTweening) {
        return;
    }
    tweenOutEvent.add(this, kTweenOutListener); // replaces an earlier subscription
}

void VelkorUITween::onStartStep() {
    if (m_reanchorPending) {
        for (const auto& ref : widgetsToReanchor) {
            if (engine::UiWidget* w = ref.get(); w && w->isAnchored()) {
                w->updateAnchors();
            }
        }
        widgetsToReanchor.clear();
        m_reanchorPending = false;
    }
    // If nothing was pending, onEnable has already run this step, so here it starts the growth
    // again and renews the subscription.
    whenEnabled();
}

void VelkorUITween::whenDisabled() { tweenOutEvent.remove(this, kTweenOutListener); }

void VelkorUITween::describe(engine::FieldVisitor& f) {
    f.field("tweenableStates", tweenableStates);
    f.field("widgetsToReanchor", widgetsToReanchor);
    f.field("ignorePerStateTweening", ignorePerStateTweening);
    f.field("isManuallyTriggered", isManuallyTriggered);
    f.field("scaleTween", scaleTween);
}
