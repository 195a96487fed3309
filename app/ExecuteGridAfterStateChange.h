#pragma once
// Lays out a UI grid again when one of the listed screens becomes current (its children may
// have changed while it was hidden).
#include "app/GameStateID.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

class ExecuteGridAfterStateChange : public engine::Component {
public:
    std::vector<GameStateID> validStates;
    // The object carrying the UI grid.
    engine::Ref<engine::GameObject> grid;

    void onStateChanged();

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
};
