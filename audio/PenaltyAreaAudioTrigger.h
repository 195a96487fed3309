#pragma once
// A trigger zone in front of a goal. Anything entering raises penaltyAreaEnter, anything leaving
// raises penaltyAreaExit; the end of a round counts as leaving. Nothing is counted, so the first
// body out calms the crowd even if another is still inside.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class PenaltyAreaAudioTrigger : public engine::Component {
public:
    // Shared by every zone.
    static inline engine::Event<> penaltyAreaEnter;
    static inline engine::Event<> penaltyAreaExit;

    void start() override;
    void onDestroy() override;
    void onTriggerEnter(const engine::TriggerContact& _other) override;
    void onTriggerExit(const engine::TriggerContact& _other) override;

private:
    void onPostRound();
};
