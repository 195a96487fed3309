/*
 * Registers the ToggleAIOn component; its behaviour comes from ToggleAIState<true>.
 */
#include "menus/ToggleAIOn.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ToggleAIOn)
