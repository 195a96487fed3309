/*
 * Registers the advert component, whose functions are all defined in the header.
 */
#include "services/VelkorAdSystem.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(VelkorAdSystem)
