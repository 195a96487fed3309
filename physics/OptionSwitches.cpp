/*
 * Moves the three switches between the live PhysicsSettings and one saved record. applyStored goes
 * from record to settings, store goes back, and both reach the record through record(), which
 * creates it on first use and shares it afterwards.
 */
#include "physics/OptionSwitches.h"

#include "physics/PhysicsSettings.h"

#include "engine/core/Log.h"

#include <string>

namespace {
BooleanAsEnum toSwitch(bool _on) { return _on ? BooleanAsEnum::True : BooleanAsEnum::False; }
} // namespace

OptionSwitchesContainer& OptionSwitches::record() {
    if (!s_record) {
        s_record = DataContainer::create<OptionSwitchesContainer>(PATH);
    }
    return *s_record;
}

void OptionSwitches::applyStored() {
    const OptionSwitchesContainer& stored = record();
    const std::int32_t mode = stored.cameraFollowMode;
    // The raw number is checked before the cast, so an unknown mode never reaches PhysicsSettings.
    // The two switches below are applied either way.
    if (mode >= static_cast<std::int32_t>(PhysicsSettings::FollowMode::aspectOnly) &&
        mode <= static_cast<std::int32_t>(PhysicsSettings::FollowMode::followFull)) {
        PhysicsSettings::cameraFollowMode = static_cast<PhysicsSettings::FollowMode>(mode);
    } else {
        engine::log::warning("options: stored camera follow mode " + std::to_string(mode) +
                             " is unknown; the camera keeps " +
                             std::to_string(static_cast<int>(PhysicsSettings::cameraFollowMode)));
    }
    PhysicsSettings::useGoalAnimations = toSwitch(stored.useGoalAnimations);
    PhysicsSettings::useLowQualityBall = toSwitch(stored.useLowQualityBall);
}

void OptionSwitches::store() {
    OptionSwitchesContainer& r = record();
    const std::int32_t mode = static_cast<std::int32_t>(PhysicsSettings::cameraFollowMode);
    // The live values are converted to the record's own types first, so they can be compared field
    // by field before anything is overwritten.
    const bool goalAnimations = PhysicsSettings::useGoalAnimations == BooleanAsEnum::True;
    const bool lowQualityBall = PhysicsSettings::useLowQualityBall == BooleanAsEnum::True;
    // Every switch reports its value when the options screen starts; only a change is written.
    if (r.cameraFollowMode == mode && r.useGoalAnimations == goalAnimations && r.useLowQualityBall == lowQualityBall) {
        return;
    }
    r.cameraFollowMode = mode;
    r.useGoalAnimations = goalAnimations;
    r.useLowQualityBall = lowQualityBall;
    r.save();
}
