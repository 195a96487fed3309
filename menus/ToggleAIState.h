#pragma once
// A state of the seat switch: "computer plays" (AiOn true) or "human plays" (false). It is the
// current state when the seat's player is played that way (a seat without a player counts as
// human), and selecting it hands the seat over.
#include "menus/ToggleAI.h"
#include "util/ToggleState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

template <bool AiOn>
class ToggleAIState : public ToggleState {
public:
    engine::Ref<ToggleAI> toggleMaster;

    bool isCurrentState() override {
        const ToggleAI* master = toggleMaster.get();
        const bool ai = master && master->isAiControlled();
        return ai == AiOn;
    }
    void applyLogic() override {
        if (ToggleAI* master = toggleMaster.get()) {
            master->setAiControlled(AiOn);
        }
    }

    void awake() override {
        ToggleState::awake();
        if (!toggleMaster) {
            const engine::GameObject& self = gameObject();
            toggleMaster = self.getComponentInParent<ToggleAI>(true);
        }
    }
    void describe(engine::FieldVisitor& f) override {
        ToggleState::describe(f);
        f.field("toggleMaster", toggleMaster);
    }
};
