#pragma once
// One part of a character's outfit. The outfit calls setUp on every part whenever the character
// is (re)built for a player: team colours, caps and bands, the wind-up key.
#include "engine/core/Component.h"

class Player;

class Accessory : public engine::Component {
public:
    virtual void setUp(Player* /*_p*/) {}
};
