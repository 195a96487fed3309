/*
 * Links one switch state to the quality setting: it is current, and when applied makes itself
 * current, while low quality is off.
 */
#include "presentation/ToggleQualityHi.h"

#include "persistence/GameQuality.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ToggleQualityHi)

bool ToggleQualityHi::isCurrentState() { return GameQuality::isUsingLowQuality() == false; }

void ToggleQualityHi::applyLogic() { GameQuality::setUsingLowQuality(false); }
