#pragma once
// On the character's root: dresses the character for its player by setting up every outfit
// part below it, switched-off parts included (a cap that is off may have to come on).
#include "engine/core/Component.h"

class Player;

class CharacterOutfit : public engine::Component {
public:
    void Setup(Player* _p);
    std::string_view typeName() const override { return "CharacterOutfit"; }
};
