/*
 * Ties this state to PhoneLink's switch: current while it is off, and applying turns it off.
 */
#include "menus/TogglePhonesOff.h"

#include "input/PhoneLink.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(TogglePhonesOff)

bool TogglePhonesOff::isCurrentState() { return !PhoneLink::isSwitchedOn(); }

void TogglePhonesOff::applyLogic() { PhoneLink::setSwitchedOn(false); }
