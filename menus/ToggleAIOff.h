#pragma once
// The seat switch's "human plays" state.
#include "menus/ToggleAIState.h"

class ToggleAIOff : public ToggleAIState<false> {
public:
    std::string_view typeName() const override { return "ToggleAIOff"; }
};
