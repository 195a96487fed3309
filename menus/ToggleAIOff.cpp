#include "menus/ToggleAIOff.h"

#include "menus/ToggleAI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(ToggleAIOff)

void ToggleAIOff::awake() {
    ToggleState::awake();
    if (!toggleMaster) {
        toggleMaster = gameObject().getComponentInParent<ToggleAI>(true);
    }
}

bool ToggleAIOff::isCurrentState() {
    const ToggleAI* master = toggleMaster.get();
    return !master || !master->isAiControlled();
}

void ToggleAIOff::applyLogic() {
    if (ToggleAI* master = toggleMaster.get()) {
        master->setAiControlled(false);
    }
}

void ToggleAIOff::describe(engine::FieldVisitor& f) {
    ToggleState::describe(f);
    f.field("toggleMaster", toggleMaster);
}
