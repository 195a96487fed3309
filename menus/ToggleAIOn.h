#pragma once
// The seat switch's "computer plays" state.
#include "menus/ToggleAIState.h"

class ToggleAIOn : public ToggleAIState<true> {
public:
    std::string_view typeName() const override { return "ToggleAIOn"; }
};
