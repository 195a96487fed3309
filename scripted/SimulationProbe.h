#pragma once
// Counts, for the match simulator, what happens to the object it sits on: on the ball, the
// characters' touches; on a character, its bumps with other characters and its stuns. Adds
// nothing to the play itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MatchSimulator;

class SimulationProbe : public engine::Component {
public:
    // The seat of the character it sits on; -1 on the ball.
    int seat = -1;
    engine::Ref<MatchSimulator> simulator;

    // Puts a probe on the object unless it has one. Characters also report their stuns.
    static SimulationProbe* attach(engine::GameObject& _object, int _seat, MatchSimulator& _simulator);

    void onCollisionEnter(const engine::Collision& _collision) override;
    void onDestroy() override;
    std::string_view typeName() const override { return "SimulationProbe"; }

private:
    void onStunned();
    void watchStuns(bool _watch);
};
