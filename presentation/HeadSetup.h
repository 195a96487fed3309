#pragma once
// Caps: seats 0 and 3 put on their team's cap, seats 1 and 2 go bare-headed (they wear a
// coloured band instead).
//
// Scene data: { "type": "HeadSetup", "capObjectTeam1": {"ref": "Visual/Head/CapRed"},
//               "capObjectTeam2": {"ref": "Visual/Head/CapBlue"} }
#include "presentation/Accessory.h"

#include "engine/core/Ref.h"

class HeadSetup : public Accessory {
public:
    engine::Ref<engine::GameObject> capObjectTeam1;
    engine::Ref<engine::GameObject> capObjectTeam2;

    void setUp(Player* _p) override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "HeadSetup"; }
};
