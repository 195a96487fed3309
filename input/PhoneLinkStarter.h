#pragma once
// Starts the phones' server with the game when the stored switch or --phones asks for it.
#include "engine/core/Component.h"

class PhoneLinkStarter : public engine::Component {
public:
    void start() override;
    std::string_view typeName() const override { return "PhoneLinkStarter"; }
};
