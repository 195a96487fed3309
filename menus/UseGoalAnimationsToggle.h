#pragma once
// The options screen's switch for whether characters celebrate goals.
#include "menus/SettingEnumToggle.h"
#include "physics/PhysicsSettings.h"

class UseGoalAnimationsToggle : public SettingEnumToggle<BooleanAsEnum, &PhysicsSettings::useGoalAnimations> {
public:
    std::string_view typeName() const override { return "UseGoalAnimationsToggle"; }
};
