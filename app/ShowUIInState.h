#pragma once
// Shows a piece of UI while the current screen is one of the listed states, hides it otherwise.
#include "app/GameStateID.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

class ShowUIInState : public engine::Component {
public:
    std::vector<GameStateID> validStates;
    engine::Ref<engine::GameObject> container;

    // Listed and hidden: activate through the UI toolkit (refreshes its widgets); listed and
    // shown: nothing; not listed: deactivate.
    void onStateChanged();

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
};
