#pragma once
// Fires its bound targets once on each entry into the listed states (leaf or top-tier ids), not
// on every change within them: listing AnyGameState fires once per match.
#include "app/GameStateID.h"
#include "engine/core/Component.h"
#include "util/SceneActions.h"

#include <vector>

class TriggerByState : public engine::Component {
public:
    std::vector<GameStateID> validStates;
    SceneActionList triggerTargets;
    bool allowTriggerOnNextValidState = false;

    void onStateChanged();
    // Fires the targets unconditionally.
    void trigger();

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
};
