/*
 * Registers the component that starts the phone server if it is wanted.
 */
#include "input/PhoneLinkStarter.h"

#include "input/PhoneLink.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(PhoneLinkStarter)

void PhoneLinkStarter::start() { PhoneLink::startIfWanted(); }
