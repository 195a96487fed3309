#pragma once
// The replay switch's "on" state. There are no replays to switch: the switch always starts
// on "off" and a tap changes only what it shows.
#include "util/ToggleState.h"

class ToggleReplaysOn : public ToggleState {
public:
    bool isCurrentState() override { return false; }
    void applyLogic() override {}
    std::string_view typeName() const override { return "ToggleReplaysOn"; }
};
