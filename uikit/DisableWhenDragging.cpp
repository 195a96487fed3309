/*
 * Listens to a scroll view and switches a target object off when a drag starts and on when the
 * content stops moving. awake() finds the view if none is set and subscribes; onDestroy() undoes
 * it.
 */
#include "uikit/DisableWhenDragging.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiScrollView.h"

BB_REGISTER_COMPONENT(DisableWhenDragging)

void DisableWhenDragging::disable() {
    if (engine::GameObject* t = target.get()) {
        t->setActive(false);
    }
}

void DisableWhenDragging::enable() {
    if (engine::GameObject* t = target.get()) {
        t->setActive(true);
    }
}

void DisableWhenDragging::awake() {
    if (!scrollView) {
        scrollView = gameObject().getComponentInChildren<engine::UiScrollView>(true);
    }
    if (engine::UiScrollView* view = scrollView.get()) {
        view->onDragStarted.add(this, &DisableWhenDragging::disable);
        view->onStoppedMoving.add(this, &DisableWhenDragging::enable);
    }
}

void DisableWhenDragging::onDestroy() {
    // The same object and method pairs as in awake() must be removed, or a view that outlives this
    // component would call into a destroyed one.
    if (engine::UiScrollView* view = scrollView.get()) {
        view->onDragStarted.remove(this, &DisableWhenDragging::disable);
        view->onStoppedMoving.remove(this, &DisableWhenDragging::enable);
    }
}

void DisableWhenDragging::describe(engine::FieldVisitor& f) {
    f.field("scrollView", scrollView);
    f.field("target", target);
}
