/*
 * Ties this state to PhoneLink's switch: current while it is on, and applying turns it on.
 */
#include "menus/TogglePhonesOn.h"

#include "input/PhoneLink.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(TogglePhonesOn)

bool TogglePhonesOn::isCurrentState() { return PhoneLink::isSwitchedOn(); }

void TogglePhonesOn::applyLogic() { PhoneLink::setSwitchedOn(true); }
