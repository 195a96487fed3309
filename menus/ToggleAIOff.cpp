/*
 * Registers the ToggleAIOff component; its behaviour comes from ToggleAIState<false>.
 */
#include "menus/ToggleAIOff.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ToggleAIOff)
