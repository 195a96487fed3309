#include "uikit/VelkorUITween.h"

#include "util/Timer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(VelkorUITween)

void VelkorUITween::tweenOutAll(GameStateID _stateId, std::function<void()> _doAfterTweens) {
    if (!tweenOutEvent.empty()) {
        tweenOutEvent.raise(_stateId);
    }
    if (Timer* shared = uiTweenOutTimer()) {
        shared->setTimer(SCALE_TWEEN_DURATION, std::move(_doAfterTweens), false);
    }
}

Timer* VelkorUITween::uiTweenOutTimer() {
    Timer* shared = s_uiTweenOutTimer.get();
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
