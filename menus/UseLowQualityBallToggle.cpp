/*
 * Registers the low-quality ball switch and its UI_toggle method for calls by name.
 */
#include "menus/UseLowQualityBallToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(UseLowQualityBallToggle)
BB_REGISTER_UI_METHOD(UseLowQualityBallToggle, UI_toggle)
