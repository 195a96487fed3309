/*
 * Shows and hides a button by tweening its scale between 0 and 1. show() and hide() both go
 * through tween(), and m_hiding tells a shrinking button from a shown one, since both are active.
 */
#include "services/WatchReplayButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTweens.h"

BB_REGISTER_COMPONENT(WatchReplayButton)

void WatchReplayButton::show() {
    if (gameObject().activeSelf()) {
        if (m_hiding) {
            // Growing starts at the current scale, so a button caught at 0.4 does not jump.
            tween(transform().localScale(), glm::vec3(1.0f), false);
        }
        return;
    }
    gameObject().setActive(true);
    tween(glm::vec3(0.0f), glm::vec3(1.0f), false);
}

void WatchReplayButton::hide() {
    if (!gameObject().activeSelf()) {
        return;
    }
    // A second hide() during the shrink starts it again from full size.
    transform().setLocalScale(glm::vec3(1.0f));
    tween(glm::vec3(1.0f), glm::vec3(0.0f), true);
}

void WatchReplayButton::tween(glm::vec3 _from, glm::vec3 _to, bool _hideOnComplete) {
    m_hiding = _hideOnComplete;
    transform().setLocalScale(_from);
    engine::UiTweenScale* scale = engine::UiTweenScale::begin(gameObject(), TWEEN_DURATION, _to);
    scale->from = _from;
    scale->to = _to;
    scale->method = engine::UiEase::EaseInOut;
    scale->steeperCurves = true;
    scale->ignoreTimeScale = true;
    scale->resetToBeginning();
    scale->playForward();
    // Removing first keeps the handler from being added twice, and when growing it drops the one
    // left by an interrupted hide, which would switch the button off.
    scale->onFinished.remove(this, &WatchReplayButton::onTweenFinish);
    if (_hideOnComplete) {
        scale->onFinished.add(this, &WatchReplayButton::onTweenFinish);
    }
}

void WatchReplayButton::onTweenFinish() {
    m_hiding = false;
    gameObject().setActive(false);
}
