#include "presentation/DisableOnLowQuality.h"

#include "persistence/GameQuality.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(DisableOnLowQuality)

// The subscription stays for the whole run (a destroyed component is never called).
void DisableOnLowQuality::awake() {
    GameQuality::gameQualityChanged.remove(this, &DisableOnLowQuality::onQualityChanged);
    GameQuality::gameQualityChanged.add(this, &DisableOnLowQuality::onQualityChanged);
    onQualityChanged(GameQuality::isUsingLowQuality());
}

void DisableOnLowQuality::onQualityChanged(bool _low) { gameObject().setActive(!_low); }
