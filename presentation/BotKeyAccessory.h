#pragma once
// The wind-up key on a computer player's back: shown exactly while the seat is computer-controlled.
#include "presentation/Accessory.h"

class BotKeyAccessory : public Accessory {
public:
    void setUp(Player* _p) override;
    std::string_view typeName() const override { return "BotKeyAccessory"; }
};
