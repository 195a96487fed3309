#pragma once
// Hides a piece of UI while the current screen is one of the listed states, shows it otherwise.
#include "app/GameStateID.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

class HideUIInState : public engine::Component {
public:
    std::vector<GameStateID> validStates;
    engine::Ref<engine::GameObject> container;

    void onStateChanged();

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
};
