/*
 * Registers the window and its three press methods by name for use from a scene, lists its fields
 * for visitors, and drops its label and icon references on request.
 */
#include "uikit/VelkorThreeButtonDialogUI.h"

#include "uikit/VelkorButton.h"
#include "util/SceneActions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(VelkorThreeButtonDialogUI)
BB_SCENE_ACTION(VelkorThreeButtonDialogUI, UI_onPositivePress)
BB_SCENE_ACTION(VelkorThreeButtonDialogUI, UI_onNegativePress)
BB_SCENE_ACTION(VelkorThreeButtonDialogUI, UI_onCancelPress)

void VelkorThreeButtonDialogUI::clearReferences() {
    positiveLabel.reset();
    positiveIcon.reset();
    negativeLabel.reset();
    negativeIcon.reset();
    cancelLabel.reset();
    cancelIcon.reset();
}

void VelkorThreeButtonDialogUI::describe(engine::FieldVisitor& f) {
    // The base fields are visited first. The quoted names are what a visitor sees, so renaming a
    // member does not by itself require changing its name here.
    VelkorDialogWindow::describe(f);
    f.field("positiveButtonA", positiveButtonA);
    f.field("negativeButtonA", negativeButtonA);
    f.field("cancelButtonA", cancelButtonA);
    f.field("positiveLabel", positiveLabel);
    f.field("positiveIcon", positiveIcon);
    f.field("negativeLabel", negativeLabel);
    f.field("negativeIcon", negativeIcon);
    f.field("cancelLabel", cancelLabel);
    f.field("cancelIcon", cancelIcon);
}
