/*
 * Shows the current character in a label and steps to the next one on a press. The choice itself
 * lives in CharacterSelection's static state, so the label is only a copy, refreshed in awake()
 * and after each press.
 */
#include "menus/CharacterSelectionWidget.h"

#include "match/CharacterSelection.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(CharacterSelectionWidget)
BB_REGISTER_UI_METHOD(CharacterSelectionWidget, Ui_press)

void CharacterSelectionWidget::awake() {
    if (!m_label) {
        m_label = gameObject().getComponentInChildren<engine::UiLabel>(true);
    }
    showCurrent();
}

void CharacterSelectionWidget::Ui_press() {
    CharacterSelection::setNext();
    showCurrent();
}

void CharacterSelectionWidget::showCurrent() {
    if (engine::UiLabel* label = m_label.get()) {
        label->setText(CharacterSelection::currentCharacter);
    }
}

void CharacterSelectionWidget::describe(engine::FieldVisitor& f) { f.field("m_label", m_label); }
