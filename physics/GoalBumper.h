#pragma once
// A goal frame that throws characters back into play along its forward direction, harder the
// faster they hit it. The ball and everything else bounce off it as off any wall.
#include "engine/core/Component.h"

class GoalBumper : public engine::Component {
public:
    // The throw-back speed per unit of impact speed.
    static constexpr float BOUNCE_FACTOR = 1.2f;

    void onCollisionEnter(const engine::Collision& _c) override;
    std::string_view typeName() const override { return "GoalBumper"; }
};
