/*
 * Creates the one-button window, fills its button and forwards the press as positiveEvent. The
 * press itself does not close the window; that is left to the listeners.
 */
#include "uikit/VelkorOneButtonDialogUI.h"

#include "util/SceneActions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(VelkorOneButtonDialogUI)
BB_SCENE_ACTION(VelkorOneButtonDialogUI, UI_onPositivePress)

VelkorOneButtonDialogUI* VelkorOneButtonDialogUI::create() {
    VelkorOneButtonDialogUI* window = createDialogWindow<VelkorOneButtonDialogUI>(TEMPLATE);
    if (window) {
        // Gives the copy exactly the template's name, whatever name it was created with.
        window->gameObject().setName(std::string(TEMPLATE));
    }
    return window;
}

void VelkorOneButtonDialogUI::setButtonLabel(const std::string& _text) {
    // One string serves both cases, so the caller need not say whether it means an icon or a text.
    applyIconRule(_text, buttonLabel.get(), buttonIcon.get());
}

void VelkorOneButtonDialogUI::UI_onPositivePress() { positiveEvent.raise(); }

void VelkorOneButtonDialogUI::clearReferences() {
    buttonLabel.reset();
    buttonIcon.reset();
}

void VelkorOneButtonDialogUI::describe(engine::FieldVisitor& f) {
    VelkorDialogWindow::describe(f);
    f.field("buttonLabel", buttonLabel);
    f.field("buttonIcon", buttonIcon);
}
