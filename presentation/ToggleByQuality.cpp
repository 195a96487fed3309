/*
 * Ties one object's active state to the quality setting: awake() subscribes to quality changes and
 * applies the present setting at once, and later changes arrive through the same handler.
 */
#include "presentation/ToggleByQuality.h"

#include "persistence/GameQuality.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(ToggleByQuality)

void ToggleByQuality::describe(engine::FieldVisitor& f) {
    f.field("target", target);
    f.field("enabledOnLowQuality", enabledOnLowQuality);
}

void ToggleByQuality::awake() {
    if (!target) {
        target = &gameObject();
    }
    // Removing first keeps a single subscription if awake() runs again.
    GameQuality::gameQualityChanged.remove(this, &ToggleByQuality::onQualityChanged);
    GameQuality::gameQualityChanged.add(this, &ToggleByQuality::onQualityChanged);
    onQualityChanged(GameQuality::isUsingLowQuality());
}

// Unsubscribes on destruction, not on disabling: the default target is this very object, and once
// hidden it still has to hear the change that shows it again.
void ToggleByQuality::onDestroy() { GameQuality::gameQualityChanged.remove(this, &ToggleByQuality::onQualityChanged); }

void ToggleByQuality::onQualityChanged(bool _low) {
    if (engine::GameObject* shown = target.get()) {
        // Low quality with the flag set gives true == true, shown; high quality with it set gives
        // false == true, hidden.
        shown->setActive(_low == enabledOnLowQuality);
    }
}
