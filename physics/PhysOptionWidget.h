#pragma once
// A row of the tuning screen: the value's name and its current value; a tap opens a text
// input for a new one. Text that is not a finite number is refused with an error note and
// changes nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

class InputAndNoteDialogs;
class PhysicsSettingsValue;
class VelkorDialogInput;
class VelkorDialogNote;
class VelkorLabel;

class PhysOptionWidget : public engine::Component {
public:
    static constexpr const char* NAME_LABEL = "NameLabel";
    static constexpr const char* VALUE_LABEL = "ValueLabel";
    static constexpr const char* INPUT_TITLE_MESSAGE = "Set float value";
    static constexpr const char* PARSE_ERROR_MESSAGE = "Can't parse float from input: ";

    engine::Ref<PhysicsSettingsValue> mapping;
    engine::Ref<VelkorLabel> labelName;
    engine::Ref<VelkorLabel> labelValue;

    PhysOptionWidget();
    ~PhysOptionWidget() override;

    void UI_onPress();
    void onDialogInput(std::string _input);
    void onValueChanged();

    // The open dialogs, for tests and the screen picture; none while closed.
    VelkorDialogInput* inputDialog() const;
    VelkorDialogNote* noteDialog() const;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PhysOptionWidget"; }

private:
    void findParts();

    std::unique_ptr<InputAndNoteDialogs> m_dialogs;
};
