/*
 * Turns a tap into a Forward event and leaves the reaction to its listeners.
 */
#include "app/SkipEndGameWait.h"

#include "app/EventManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(SkipEndGameWait)
BB_REGISTER_UI_METHOD(SkipEndGameWait, UI_onTap)

void SkipEndGameWait::UI_onTap() { EventManager::TriggerEvent(VelkorEvent::Forward); }
