/*
 * Registers the ToggleReplaysOff component with the engine's component registry.
 */
#include "menus/ToggleReplaysOff.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ToggleReplaysOff)
