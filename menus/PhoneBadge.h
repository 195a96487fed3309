#pragma once
// Shows a phone on the seat control while a phone plays the seat, and nothing otherwise.
// Follows every phone that takes a seat or leaves one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PhoneBadge : public engine::Component {
public:
    // Shown only while the seat has a phone.
    engine::Ref<engine::GameObject> container;
    // The seat; from the enclosing seat control unless it has none.
    int playerIndex = 0;

    void updateBadge();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PhoneBadge"; }
};
