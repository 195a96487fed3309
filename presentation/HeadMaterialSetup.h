#pragma once
// The head band, material slot 1: neutral on seats 0 and 3 (they wear caps), the team's colour
// on seats 1 and 2, so the two team mates never look alike.
//
// Scene data: { "type": "HeadMaterialSetup", "headBandRed": "Characters/BandRed",
//               "headBandBlue": "Characters/BandBlue", "headBandNeutral": "Characters/BandNeutral" }
#include "presentation/Accessory.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class MeshRenderer;
}

class HeadMaterialSetup : public Accessory {
public:
    // Material asset names.
    std::string headBandRed;
    std::string headBandBlue;
    std::string headBandNeutral;
    // Defaults to the renderer on this object.
    engine::Ref<engine::MeshRenderer> m_renderer;

    void setUp(Player* _p) override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "HeadMaterialSetup"; }
};
