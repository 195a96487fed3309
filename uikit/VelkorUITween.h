#pragma once
// Menu elements pop in and out with a short scale animation, and a leaving state waits for them:
// it asks every element of its screen to shrink away, waits SCALE_TWEEN_DURATION of real time
// on the one shared timer, then switches. A second exit inside that time re-arms the same timer,
// so only the latest switch runs.
#include "app/GameStateID.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>

class Timer;

class VelkorUITween : public engine::Component {
public:
    static constexpr float SCALE_TWEEN_DURATION = 0.2f;

    // Every enabled element taking part in state exits, with its tweenOut(GameStateID).
    static inline engine::Event<GameStateID> tweenOutEvent;

    // Shrinks the state's elements and runs _doAfterTweens SCALE_TWEEN_DURATION of real time
    // later, also while the game's time scale is 0.
    static void tweenOutAll(GameStateID _stateId, std::function<void()> _doAfterTweens);
    // The shared exit timer (made on first use, again after its object went with a scene).
    static Timer* uiTweenOutTimer();

    // Forgets the shared timer and the subscribed elements (per-run state).
    static void resetForNewRun();

private:
    static inline engine::Ref<Timer> s_uiTweenOutTimer;
};
