/*
 * Turns one transform towards another when the scene action "lookAtTarget" runs; it does nothing
 * unless both references are set, and does not follow the target afterwards.
 */
#include "presentation/LookAtTool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "util/SceneActions.h"

BB_REGISTER_COMPONENT(LookAtTool)

namespace {
const bool kActions = SceneActions::add("lookAtTarget", &LookAtTool::lookAtTarget);
} // namespace

void LookAtTool::describe(engine::FieldVisitor& f) {
    (void)kActions;
    f.field("myTransform", myTransform);
    f.field("target", target);
}

void LookAtTool::lookAtTarget() {
    if (myTransform && target) {
        myTransform->lookAt(target->position());
    }
}
