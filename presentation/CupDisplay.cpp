/*
 * Shows and hides the cup through two static events, so callers need no pointer to it. It
 * subscribes in awake and then hides itself.
 */
#include "presentation/CupDisplay.h"

#include "persistence/GameQuality.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(CupDisplay)

void CupDisplay::describe(engine::FieldVisitor& f) { f.field("rotateTarget", rotateTarget); }

void CupDisplay::awake() {
    requestVisible.remove(this, &CupDisplay::onShow);
    requestVisible.add(this, &CupDisplay::onShow);
    requestHidden.remove(this, &CupDisplay::onHide);
    requestHidden.add(this, &CupDisplay::onHide);
    // Hiding leaves the subscriptions in place until onDestroy, because the inactive cup must
    // still hear the request that shows it.
    onHide();
}

void CupDisplay::onDestroy() {
    requestVisible.remove(this, &CupDisplay::onShow);
    requestHidden.remove(this, &CupDisplay::onHide);
}

void CupDisplay::onShow() {
    if (!GameQuality::isUsingLowQuality()) {
        gameObject().setActive(true);
    }
}

void CupDisplay::onHide() { gameObject().setActive(false); }

// A degree a frame, as the cup always turned.
void CupDisplay::update() {
    if (engine::Transform* part = rotateTarget.get()) {
        part->rotate(part->forward(), 1.0f);
    }
}

// Drops all subscribers, so a cup must go through awake again to react.
void CupDisplay::resetForNewRun() {
    requestVisible.clear();
    requestHidden.clear();
}
