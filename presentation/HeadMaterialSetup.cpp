/*
 * Picks one of three band materials from a player's seat and team, and applies it to slot 1 of the
 * renderer. A null player changes nothing.
 */
#include "presentation/HeadMaterialSetup.h"

#include "match/Player.h"
#include "match/Team.h"
#include "presentation/OutfitMaterial.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"

BB_REGISTER_COMPONENT(HeadMaterialSetup)

void HeadMaterialSetup::setUp(Player* _p) {
    if (!_p) {
        return;
    }
    const int seat = _p->playerIndex();
    const bool red = _p->myTeam() && _p->myTeam()->id() == TeamID::red;
    // Seat 3 takes the neutral band whatever its team; seat 1 on red takes headBandRed. A player
    // without a team counts as not red and gets headBandBlue.
    const std::string& band = (seat == 0 || seat == 3) ? headBandNeutral : red ? headBandRed : headBandBlue;
    if (!m_renderer) {
        m_renderer = gameObject().getComponent<engine::MeshRenderer>();
    }
    OutfitMaterial::apply(m_renderer.get(), 1, band, "HeadMaterialSetup on " + gameObject().name());
}

void HeadMaterialSetup::describe(engine::FieldVisitor& f) {
    f.field("headBandRed", headBandRed);
    f.field("headBandBlue", headBandBlue);
    f.field("headBandNeutral", headBandNeutral);
    f.field("m_renderer", m_renderer);
}
