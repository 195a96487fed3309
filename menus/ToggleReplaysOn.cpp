/*
 * Registers ToggleReplaysOn, which never reports itself current and applies nothing.
 */
#include "menus/ToggleReplaysOn.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ToggleReplaysOn)
