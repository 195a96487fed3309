/*
 * Copies the toggle's display text onto a label, once on awake and again whenever UI_updateLabel
 * is called from the UI or as a scene action.
 */
#include "menus/GenericEnumToggleLabel.h"

#include "menus/BaseEnumToggle.h"
#include "uikit/VelkorLabel.h"
#include "util/SceneActions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(GenericEnumToggleLabel)
BB_REGISTER_UI_METHOD(GenericEnumToggleLabel, UI_updateLabel)
BB_SCENE_ACTION(GenericEnumToggleLabel, UI_updateLabel)

void GenericEnumToggleLabel::awake() {
    // A label that is already set wins over the one on this object.
    if (!label) {
        label = gameObject().getComponent<VelkorLabel>();
    }
    initialize();
}

void GenericEnumToggleLabel::initialize() { UI_updateLabel(); }

void GenericEnumToggleLabel::UI_updateLabel() {
    BaseEnumToggle* t = toggle.get();
    VelkorLabel* l = label.get();
    // If either reference is missing, nothing is written.
    if (t && l) {
        l->setText(t->getCurrentAsText());
    }
}

void GenericEnumToggleLabel::describe(engine::FieldVisitor& f) {
    f.field("toggle", toggle);
    f.field("label", label);
}
