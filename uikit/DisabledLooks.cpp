/*
 * Three components that switch a press area, a label or a sprite between a disabled and a normal
 * look. awake() finds the widget on the same object when no reference is set, and the label and
 * sprite versions then copy its current look. setDisbaled() overwrites that look and setEnabled()
 * writes the copy back, so awake() has to come first.
 */
#include "uikit/DisabledLooks.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(DisabledCollider)
BB_REGISTER_COMPONENT(DisabledLabel)
BB_REGISTER_COMPONENT(DisabledSprite)

void DisabledCollider::setDisbaled() {
    if (engine::UiPressArea* c = m_collider.get()) {
        c->setEnabled(false);
    }
}

// No earlier state is remembered here: the area is turned on even if it was off before
// setDisbaled().
void DisabledCollider::setEnabled() {
    if (engine::UiPressArea* c = m_collider.get()) {
        c->setEnabled(true);
    }
}

void DisabledCollider::awake() {
    if (!m_collider) {
        m_collider = gameObject().getComponent<engine::UiPressArea>();
    }
}

void DisabledCollider::describe(engine::FieldVisitor& f) { f.field("m_collider", m_collider); }

void DisabledLabel::setDisbaled() {
    if (engine::UiLabel* l = m_label.get()) {
        l->setText(disabledText);
        l->color = disabledColor;
    }
}

// Before awake() has filled them, the saved values are an empty text and white. Text or colour
// given to the label after awake() is replaced by the saved ones.
void DisabledLabel::setEnabled() {
    if (engine::UiLabel* l = m_label.get()) {
        l->setText(originalText);
        l->color = original;
    }
}

void DisabledLabel::awake() {
    if (!m_label) {
        m_label = gameObject().getComponent<engine::UiLabel>();
    }
    if (const engine::UiLabel* l = m_label.get()) {
        originalText = l->text;
        original = l->color;
    }
}

void DisabledLabel::describe(engine::FieldVisitor& f) {
    f.field("m_label", m_label);
    f.field("disabledText", disabledText);
    f.field("disabledColor", disabledColor);
}

void DisabledSprite::setDisbaled() {
    if (engine::UiSprite* s = m_sprite.get()) {
        s->color = disabledColor;
    }
}

void DisabledSprite::setEnabled() {
    if (engine::UiSprite* s = m_sprite.get()) {
        s->color = original;
    }
}

void DisabledSprite::awake() {
    if (!m_sprite) {
        m_sprite = gameObject().getComponent<engine::UiSprite>();
    }
    // Taken once, on waking, so a later tint is not what setEnabled() restores.
    if (const engine::UiSprite* s = m_sprite.get()) {
        original = s->color;
    }
}

void DisabledSprite::describe(engine::FieldVisitor& f) {
    f.field("m_sprite", m_sprite);
    f.field("disabledColor", disabledColor);
}
