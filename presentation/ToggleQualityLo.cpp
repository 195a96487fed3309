/*
 * Links one switch state to the quality setting: it is current, and when applied makes itself
 * current, while low quality is on.
 */
#include "presentation/ToggleQualityLo.h"

#include "persistence/GameQuality.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ToggleQualityLo)

bool ToggleQualityLo::isCurrentState() { return GameQuality::isUsingLowQuality() == true; }

void ToggleQualityLo::applyLogic() { GameQuality::setUsingLowQuality(true); }
