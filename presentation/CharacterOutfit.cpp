/*
 * Hands the player to each Accessory found from this object down; the parts choose their own look.
 */
#include "presentation/CharacterOutfit.h"

#include "presentation/Accessory.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(CharacterOutfit)

void CharacterOutfit::Setup(Player* _p) {
    for (Accessory* part : gameObject().getComponentsInChildren<Accessory>(true)) {
        part->setUp(_p);
    }
}
