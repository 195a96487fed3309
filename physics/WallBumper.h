#pragma once
// A bumper wall: bounces off whatever body touches it and keeps pushing it out while it stays,
// along the wall's own forward direction (placed facing into the pitch).
#include "engine/core/Component.h"

class WallBumper : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& _c) override;
    void onCollisionStay(const engine::Collision& _c) override;
    std::string_view typeName() const override { return "WallBumper"; }
};
