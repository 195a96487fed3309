/*
 * Registers the follow-mode switch and exposes its inherited UI_toggle to the UI.
 */
#include "menus/FollowModeToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(FollowModeToggle)
BB_REGISTER_UI_METHOD(FollowModeToggle, UI_toggle)
