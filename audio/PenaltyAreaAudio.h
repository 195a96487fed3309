#pragma once
// The crowd near the goals: while something is in a penalty-area zone the mixer glides to the
// tense snapshot, and back to the normal in-match one when the zone reports an exit.
#include "engine/core/Component.h"

#include <string>

class PenaltyAreaAudio : public engine::Component {
public:
    static constexpr float TRANSITION_SECONDS = 1.0f;

    std::string penaltyArea = "PenaltyArea";
    std::string defaultInGame = "InGame";

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

    void onEnter();
    void onExit();
};
