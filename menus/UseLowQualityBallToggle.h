#pragma once
// The options screen's switch for the low-detail ball (taken at the next start).
#include "menus/SettingEnumToggle.h"
#include "physics/PhysicsSettings.h"

class UseLowQualityBallToggle : public SettingEnumToggle<BooleanAsEnum, &PhysicsSettings::useLowQualityBall> {
public:
    std::string_view typeName() const override { return "UseLowQualityBallToggle"; }
};
