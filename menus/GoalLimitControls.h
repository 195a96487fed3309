#pragma once
// The goal-limit picker's three buttons: one more, one less (both wrap between 1 and 100), and
// back to the usual limit.
#include "engine/core/Component.h"

class GoalLimitControls : public engine::Component {
public:
    void UI_more();
    void UI_less();
    void UI_resetDefaults();
    std::string_view typeName() const override { return "GoalLimitControls"; }
};
