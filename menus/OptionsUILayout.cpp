/*
 * Hides three button containers, moves the outer grid down, zeroes the version label's local
 * position and then has the grid lay itself out again. A reference that is not set skips only its
 * own steps.
 */
#include "menus/OptionsUILayout.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiGrid.h"

BB_REGISTER_COMPONENT(OptionsUILayout)

namespace {
void hideObject(engine::Ref<engine::GameObject>& _object) {
    if (engine::GameObject* o = _object.get()) {
        o->setActive(false);
    }
}
} // namespace

void OptionsUILayout::start() {
    hideObject(rebindButtonsContainer);
    hideObject(replaysButtonContainer1);
    hideObject(replaysButtonContainer2);
    engine::UiGrid* grid = outermostGrid.get();
    if (grid) {
        engine::Transform& t = grid->transform();
        // The shift is relative to the current position, so running it twice would move the grid
        // twice. A cellHeight of 80 lowers local y by 40.
        t.setLocalPosition(t.localPosition() + glm::vec3(0.0f, -1.0f, 0.0f) * (0.5f * grid->cellHeight));
    }
    if (engine::Transform* version = versionLabelTransform.get()) {
        version->setLocalPosition(glm::vec3(0.0f));
    }
    // Comes last, so the grid lays out with the containers already inactive.
    if (grid) {
        grid->reposition();
    }
}

void OptionsUILayout::describe(engine::FieldVisitor& f) {
    f.field("outermostGrid", outermostGrid);
    f.field("innerGrid", innerGrid);
    f.field("rebindButtonsContainer", rebindButtonsContainer);
    f.field("replaysButtonContainer1", replaysButtonContainer1);
    f.field("replaysButtonContainer2", replaysButtonContainer2);
    f.field("versionLabelTransform", versionLabelTransform);
}
