/*
 * Window side of the two-button dialog: the label setters hand each button's text to the shared
 * icon rule, and the press handlers raise the window's events. A press does not close the window;
 * that is left to the listener.
 */
#include "uikit/VelkorDialogUI.h"

#include "uikit/VelkorButton.h"
#include "util/SceneActions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(VelkorDialogUI)
BB_SCENE_ACTION(VelkorDialogUI, UI_onPositivePress)
BB_SCENE_ACTION(VelkorDialogUI, UI_onNegativePress)

void VelkorDialogUI::setPositiveLabel(const std::string& _text) {
    applyIconRule(_text, positiveLabel.get(), positiveIcon.get());
}

void VelkorDialogUI::setNegativeLabel(const std::string& _text) {
    applyIconRule(_text, negativeLabel.get(), negativeIcon.get());
}

void VelkorDialogUI::UI_onPositivePress() { positiveEvent.raise(); }

void VelkorDialogUI::UI_onNegativePress() { negativeEvent.raise(); }

// Called by destroy() before the object goes. Afterwards the label setters pass null to the icon
// rule, which then changes nothing.
void VelkorDialogUI::clearReferences() {
    positiveLabel.reset();
    positiveIcon.reset();
    negativeLabel.reset();
    negativeIcon.reset();
}

void VelkorDialogUI::describe(engine::FieldVisitor& f) {
    VelkorDialogWindow::describe(f);
    f.field("positiveButton", positiveButton);
    f.field("negativeButton", negativeButton);
    f.field("positiveLabel", positiveLabel);
    f.field("positiveIcon", positiveIcon);
    f.field("negativeLabel", negativeLabel);
    f.field("negativeIcon", negativeIcon);
}
