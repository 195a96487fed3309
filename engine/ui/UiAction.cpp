/*
 * Connects one press area event to a named method on a target component for as long as this
 * component is enabled. onEnable() finds the area and subscribes fire() to the event that the
 * trigger selects, and onDisable() takes it off again. When the event comes, fire() hands the
 * target and the method name to UiMethods.
 */
#include "engine/ui/UiAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiPressArea.h"

namespace engine {

BB_REGISTER_COMPONENT(UiAction)

namespace {
Event<>& eventOf(UiPressArea& area, UiAction::Trigger trigger) {
    switch (trigger) {
    case UiAction::Trigger::Press:
        return area.onPress;
    case UiAction::Trigger::Release:
        return area.onRelease;
    case UiAction::Trigger::PointerEnter:
        return area.onPointerEnter;
    case UiAction::Trigger::PointerLeave:
        return area.onPointerLeave;
    case UiAction::Trigger::Click:
        // Click shares the return below the switch, which also catches a number outside the enum.
        break;
    }
    return area.onClick;
}
} // namespace

UiPressArea* UiAction::sourceArea() const {
    if (UiPressArea* a = source.get()) {
        return a;
    }
    return gameObject().getComponent<UiPressArea>();
}

void UiAction::fire() {
    if (Component* t = target.get()) {
        UiMethods::invoke(*t, method);
    }
}

void UiAction::onEnable() {
    UiPressArea* area = sourceArea();
    if (area == nullptr) {
        log::warning("UI: " + gameObject().path() + " has a UiAction but no press area");
        return;
    }
    eventOf(*area, trigger).add(this, &UiAction::fire);
    // Remembered so that onDisable() unsubscribes from this very area, even if `source` has been
    // pointed elsewhere since.
    m_subscribed = area;
}

void UiAction::onDisable() {
    if (UiPressArea* area = m_subscribed.get()) {
        eventOf(*area, trigger).remove(this, &UiAction::fire);
    }
    m_subscribed = nullptr;
}

void UiAction::describe(FieldVisitor& f) {
    f.field("trigger", trigger);
    f.field("target", target);
    f.field("method", method);
    f.field("source", source);
}

} // namespace engine
