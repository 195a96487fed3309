/*
 * Fills the window's button labels, hands out the typed text and turns button presses into events.
 * A press closes nothing here: whoever listens to the events decides what follows.
 */
#include "uikit/VelkorInputDialogUI.h"

#include "util/SceneActions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextField.h"

BB_REGISTER_COMPONENT(VelkorInputDialogUI)
BB_SCENE_ACTION(VelkorInputDialogUI, UI_onPositivePress)
BB_SCENE_ACTION(VelkorInputDialogUI, UI_onNegativePress)

void VelkorInputDialogUI::setPositiveLabel(const std::string& _text) {
    if (engine::UiLabel* label = positiveLabel.get()) {
        label->setText(upperInvariant(_text));
    }
}

void VelkorInputDialogUI::setNegativeLabel(const std::string& _text) {
    if (engine::UiLabel* label = negativeLabel.get()) {
        label->setText(upperInvariant(_text));
    }
}

std::string VelkorInputDialogUI::getCurrentInput() const {
    const engine::UiTextField* field = inputField.get();
    // An empty string means either that nothing was typed or that the field reference is gone.
    return field ? field->value : std::string();
}

void VelkorInputDialogUI::UI_onPositivePress() { positiveEvent.raise(); }

void VelkorInputDialogUI::UI_onNegativePress() { negativeEvent.raise(); }

// Once these are reset the label setters do nothing and getCurrentInput returns an empty string,
// so the text has to be read before.
void VelkorInputDialogUI::clearReferences() {
    positiveLabel.reset();
    negativeLabel.reset();
    inputField.reset();
}

void VelkorInputDialogUI::describe(engine::FieldVisitor& f) {
    VelkorDialogWindow::describe(f);
    f.field("positiveLabel", positiveLabel);
    f.field("negativeLabel", negativeLabel);
    f.field("inputField", inputField);
}
