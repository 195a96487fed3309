#pragma once
// The body colour: material slot 0 becomes the team's material, or the team's robot material
// for a computer player. A player on no team keeps what it wears.
//
// Scene data: { "type": "CharacterOutfitAccessory", "team1": "Characters/Team1", "team2": "Characters/Team2",
//               "team1bot": "Characters/Team1Bot", "team2bot": "Characters/Team2Bot" }
#include "presentation/Accessory.h"

#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
}

class CharacterOutfitAccessory : public Accessory {
public:
    // Material asset names.
    std::string team1;
    std::string team2;
    std::string team1bot;
    std::string team2bot;
    // Defaults to the renderer on this object.
    engine::Ref<engine::MeshRenderer> m_renderer;
    std::vector<std::shared_ptr<engine::Material>> materials;

    void setUp(Player* _p) override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "CharacterOutfitAccessory"; }
};
