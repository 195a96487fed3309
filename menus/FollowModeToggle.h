#pragma once
// The options screen's switch for the camera follow mode (aspect only, follow, follow fully).
#include "menus/SettingEnumToggle.h"
#include "physics/PhysicsSettings.h"

class FollowModeToggle : public SettingEnumToggle<PhysicsFollowMode, &PhysicsSettings::cameraFollowMode> {
public:
    std::string_view typeName() const override { return "FollowModeToggle"; }
};
