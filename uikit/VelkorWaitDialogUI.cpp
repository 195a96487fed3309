/*
 * Fills in the wait window's optional button: its text is upper-cased, and it is shown or hidden
 * as a whole through its root object.
 */
#include "uikit/VelkorWaitDialogUI.h"

#include "util/SceneActions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiLabel.h"

BB_REGISTER_COMPONENT(VelkorWaitDialogUI)
BB_SCENE_ACTION(VelkorWaitDialogUI, UI_onButtonPress)

void VelkorWaitDialogUI::setButtonLabel(const std::string& _text) {
    if (engine::UiLabel* label = buttonLabel.get()) {
        // A caller's "Cancel" is shown as "CANCEL".
        label->setText(upperInvariant(_text));
    }
}

void VelkorWaitDialogUI::enableButton() {
    // In a layout without a button root, enabling and disabling have no effect.
    if (engine::GameObject* root = buttonRoot.get()) {
        root->setActive(true);
    }
}

void VelkorWaitDialogUI::disableButton() {
    if (engine::GameObject* root = buttonRoot.get()) {
        root->setActive(false);
    }
}

void VelkorWaitDialogUI::clearReferences() {
    buttonLabel.reset();
    buttonRoot.reset();
}

void VelkorWaitDialogUI::describe(engine::FieldVisitor& f) {
    VelkorDialogWindow::describe(f);
    f.field("buttonLabel", buttonLabel);
    f.field("buttonRoot", buttonRoot);
}
