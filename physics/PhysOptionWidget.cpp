/*
 * Shows one tuning value and lets the user type a new one. The linked PhysicsSettingsValue holds
 * the value: a typed number goes to it through setValue, and its valueUpdatedEvent brings the
 * change back to onValueChanged, which rewrites the label. awake has to find the parts and
 * subscribe before the row can follow changes.
 */
#include "physics/PhysOptionWidget.h"

#include "physics/PhysicsSettingsValue.h"
#include "uikit/InputAndNoteDialogs.h"
#include "uikit/VelkorLabel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(PhysOptionWidget)
BB_REGISTER_UI_METHOD(PhysOptionWidget, UI_onPress)

namespace {
// Returns nullptr both when the child is absent and when it carries no label; the callers accept
// either.
VelkorLabel* labelOn(const engine::GameObject& _row, const char* _child) {
    const engine::GameObject* child = _row.findChild(_child);
    return child ? child->getComponent<VelkorLabel>() : nullptr;
}
} // namespace

// A second press while the row's input is open keeps what was typed so far.
PhysOptionWidget::PhysOptionWidget()
    : m_dialogs(std::make_unique<InputAndNoteDialogs>(*this, InputAndNoteDialogs::IfOpen::keep)) {}
PhysOptionWidget::~PhysOptionWidget() = default;

VelkorDialogInput* PhysOptionWidget::inputDialog() const { return m_dialogs->input(); }
VelkorDialogNote* PhysOptionWidget::noteDialog() const { return m_dialogs->noteDialog(); }

void PhysOptionWidget::findParts() {
    // Only empty references are filled, so parts already set through describe() keep priority over
    // the lookup by name.
    if (!mapping) {
        mapping = gameObject().getComponent<PhysicsSettingsValue>();
    }
    if (!labelName) {
        labelName = labelOn(gameObject(), NAME_LABEL);
    }
    if (!labelValue) {
        labelValue = labelOn(gameObject(), VALUE_LABEL);
    }
}

void PhysOptionWidget::awake() {
    findParts();
    if (PhysicsSettingsValue* m = mapping.get()) {
        // Removing first keeps a single subscription even if awake runs again; otherwise each
        // change would update the label twice.
        m->valueUpdatedEvent.remove(this, &PhysOptionWidget::onValueChanged);
        m->valueUpdatedEvent.add(this, &PhysOptionWidget::onValueChanged);
    } else {
        engine::log::warning("PhysOptionWidget on " + gameObject().name() + " has no PhysicsSettingsValue");
    }
}

void PhysOptionWidget::onEnable() {
    const PhysicsSettingsValue* m = mapping.get();
    if (!m) {
        return;
    }
    if (VelkorLabel* l = labelName.get()) {
        l->setText(std::string(PhysicsSettingsValue::keyName(m->propertyKey)));
    }
    // The value may have changed while the row was hidden, so the label is refreshed on every
    // enable.
    onValueChanged();
}

void PhysOptionWidget::onDestroy() {
    if (PhysicsSettingsValue* m = mapping.get()) {
        m->valueUpdatedEvent.remove(this, &PhysOptionWidget::onValueChanged);
    }
}

void PhysOptionWidget::UI_onPress() {
    const PhysicsSettingsValue* m = mapping.get();
    if (!m) {
        return;
    }
    m_dialogs->ask(std::string(PhysicsSettingsValue::keyName(m->propertyKey)), INPUT_TITLE_MESSAGE,
                   [this](std::string _text) { onDialogInput(std::move(_text)); });
}

void PhysOptionWidget::onDialogInput(std::string _input) {
    // The answer arrives some time after the press, so the mapping is looked up again instead of
    // being captured by the callback.
    PhysicsSettingsValue* m = mapping.get();
    if (!m) {
        return;
    }
    if (const auto value = PhysicsSettingsValue::parseFloat(_input)) {
        m->setValue(*value);
        return;
    }
    // The refused text is repeated in the message, and setValue has not been called.
    m_dialogs->error(PARSE_ERROR_MESSAGE + _input);
}

void PhysOptionWidget::onValueChanged() {
    const PhysicsSettingsValue* m = mapping.get();
    VelkorLabel* l = labelValue.get();
    if (m && l) {
        l->setText(m->getValueString());
    }
}

void PhysOptionWidget::describe(engine::FieldVisitor& f) {
    f.field("mapping", mapping);
    f.field("labelName", labelName);
    f.field("labelValue", labelValue);
}
