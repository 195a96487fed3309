/*
 * Activates its object for computer-controlled players and deactivates it for others; null changes
 * nothing.
 */
#include "presentation/BotKeyAccessory.h"

#include "match/Player.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(BotKeyAccessory)

void BotKeyAccessory::setUp(Player* _p) {
    if (_p) {
        gameObject().setActive(_p->aiControlled());
    }
}
