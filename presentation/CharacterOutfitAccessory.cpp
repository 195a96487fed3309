/*
 * Picks one of four material names from the player's team and whether the computer plays it, then
 * has OutfitMaterial put that material in slot 0 of the renderer. The material list is read back
 * afterwards into the public field.
 */
#include "presentation/CharacterOutfitAccessory.h"

#include "match/Player.h"
#include "match/Team.h"
#include "presentation/OutfitMaterial.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Unattended.h"
#include "engine/render/MeshRenderer.h"

BB_REGISTER_COMPONENT(CharacterOutfitAccessory)

void CharacterOutfitAccessory::setUp(Player* _p) {
    // Without a player or a team there is nothing to choose by, so the outfit stays as it is.
    if (!_p || !_p->myTeam()) {
        return;
    }
    const bool bot = _p->aiControlled();
    const std::string* chosen = nullptr;
    switch (_p->myTeam()->id()) {
    case TeamID::red: chosen = bot ? &team1bot : &team1; break;
    case TeamID::blue: chosen = bot ? &team2bot : &team2; break;
    default: return; // on neither team: keeps what it wears
    }
    // A renderer set in scene data wins; the look-up runs only while the reference is empty.
    if (!m_renderer) {
        m_renderer = gameObject().getComponent<engine::MeshRenderer>();
    }
    OutfitMaterial::apply(m_renderer.get(), 0, *chosen, "CharacterOutfitAccessory on " + gameObject().name());
    // Reading the renderer's list back loads its mesh; a run nobody watches skips that.
    if (const engine::MeshRenderer* r = m_renderer.get(); r && !engine::Unattended::on()) {
        materials = r->sharedMaterials();
    }
}

void CharacterOutfitAccessory::describe(engine::FieldVisitor& f) {
    f.field("team1", team1);
    f.field("team2", team2);
    f.field("team1bot", team1bot);
    f.field("team2bot", team2bot);
    f.field("m_renderer", m_renderer);
}
