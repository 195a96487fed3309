#include "menus/ToggleAIOn.h"

#include "menus/ToggleAI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(ToggleAIOn)

void ToggleAIOn::awake() {
    ToggleState::awake();
    if (!toggleMaster) {
        toggleMaster = gameObject().getComponentInParent<ToggleAI>(true);
    }
}

bool ToggleAIOn::isCurrentState() {
    const ToggleAI* master = toggleMaster.get();
    return master && master->isAiControlled();
}

void ToggleAIOn::applyLogic() {
    if (ToggleAI* master = toggleMaster.get()) {
        master->setAiControlled(true);
    }
}

void ToggleAIOn::describe(engine::FieldVisitor& f) {
    ToggleState::describe(f);
    f.field("toggleMaster", toggleMaster);
}
