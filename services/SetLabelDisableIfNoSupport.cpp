/*
 * Switches a list of looks between disabled and normal as one group, for whichever caller passes
 * the wanted state.
 */
#include "services/SetLabelDisableIfNoSupport.h"

#include "uikit/DisabledLooks.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(SetLabelDisableIfNoSupport)

void SetLabelDisableIfNoSupport::disableComponents(bool _disable) {
    for (auto& entry : disabledComponents) {
        // A reference that yields null is skipped, so the remaining looks still change.
        if (BaseDisabled* look = entry.get()) {
            if (_disable) {
                look->setDisbaled();
            } else {
                look->setEnabled();
            }
        }
    }
}

void SetLabelDisableIfNoSupport::describe(engine::FieldVisitor& f) { f.field("disabledComponents", disabledComponents); }
