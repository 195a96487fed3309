/*
 * Turns a press on the object's press area into one EventManager event. A press is dropped while
 * VelkorButton's cooldown runs, and an accepted one arms that same cooldown, so it holds back the
 * buttons as well.
 */
#include "uikit/SimpleEventDispatcher.h"

#include "app/EventManager.h"
#include "uikit/VelkorButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiPressArea.h"

BB_REGISTER_COMPONENT(SimpleEventDispatcher)
BB_REGISTER_UI_METHOD(SimpleEventDispatcher, UI_simpleSignal)

void SimpleEventDispatcher::UI_simpleSignal() {
    if (VelkorButton::isCoolingDown()) {
        return;
    }
    EventManager::TriggerEvent(velkorEvent);
    VelkorButton::armCooldown();
}

void SimpleEventDispatcher::awake() {
    // Looked up on this object and remembered, so that onDestroy unsubscribes from the same area.
    // Without one, nothing is subscribed, though the method stays registered as a UI method.
    m_area = gameObject().getComponent<engine::UiPressArea>();
    if (engine::UiPressArea* area = m_area.get()) {
        area->onPress.add(this, &SimpleEventDispatcher::UI_simpleSignal);
    }
}

void SimpleEventDispatcher::onDestroy() {
    if (engine::UiPressArea* area = m_area.get()) {
        area->onPress.remove(this, &SimpleEventDispatcher::UI_simpleSignal);
    }
}

void SimpleEventDispatcher::describe(engine::FieldVisitor& f) { f.field("velkorEvent", velkorEvent); }
