/*
 * Writes a row's two texts and matches the left label's font size to the right one's. Either label
 * may be absent.
 */
#include "uikit/VelkorListItemUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiLabel.h"

BB_REGISTER_COMPONENT(VelkorListItemUI)

void VelkorListItemUI::setLeft(const std::string& _leftText) {
    if (engine::UiLabel* left = leftLabel.get()) {
        left->setText(_leftText);
    }
}

void VelkorListItemUI::setRight(const std::string& _rightText) {
    engine::UiLabel* right = rightLabel.get();
    if (!right) {
        return;
    }
    right->setText(_rightText);
    // The size is copied only here, so a later change to the right label's size reaches the left
    // one at the next setRight.
    if (engine::UiLabel* left = leftLabel.get()) {
        left->fontSize = right->fontSize;
    }
}

void VelkorListItemUI::describe(engine::FieldVisitor& f) {
    f.field("leftLabel", leftLabel);
    f.field("rightLabel", rightLabel);
}
