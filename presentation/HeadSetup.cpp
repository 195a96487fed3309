/*
 * Switches the cap objects on or off by a player's seat, and picks which cap by team. A null
 * player, or a seat outside 0 to 3, changes nothing.
 */
#include "presentation/HeadSetup.h"

#include "match/Player.h"
#include "match/Team.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(HeadSetup)

void HeadSetup::setUp(Player* _p) {
    if (!_p) {
        return;
    }
    const int seat = _p->playerIndex();
    if (seat == 1 || seat == 2) {
        for (const auto& cap : {capObjectTeam1, capObjectTeam2}) {
            if (engine::GameObject* o = cap.get()) {
                o->setActive(false);
            }
        }
        return;
    }
    if (seat == 0 || seat == 3) {
        // Only the chosen cap is touched; the other keeps its current state. Without a team the
        // choice falls to capObjectTeam2.
        const bool red = _p->myTeam() && _p->myTeam()->id() == TeamID::red;
        if (engine::GameObject* cap = (red ? capObjectTeam1 : capObjectTeam2).get()) {
            cap->setActive(true);
        }
    }
}

void HeadSetup::describe(engine::FieldVisitor& f) {
    f.field("capObjectTeam1", capObjectTeam1);
    f.field("capObjectTeam2", capObjectTeam2);
}
