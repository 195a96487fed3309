/*
 * Registers the goal animation switch and its UI_toggle method for calls by name.
 */
#include "menus/UseGoalAnimationsToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(UseGoalAnimationsToggle)
BB_REGISTER_UI_METHOD(UseGoalAnimationsToggle, UI_toggle)
