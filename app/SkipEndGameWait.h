#pragma once
// The tap target of the end-game screen: a tap moves on to the post-game screen (the end-game
// state ignores taps in its first moments).
#include "engine/core/Component.h"

class SkipEndGameWait : public engine::Component {
public:
    void UI_onTap();
    std::string_view typeName() const override { return "SkipEndGameWait"; }
};
