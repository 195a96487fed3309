#pragma once
// A one-line text input. A click on its press area selects it; while selected it takes the typed
// text, Backspace deletes the last character and Enter submits and lets go. A press anywhere
// else lets go too. Its label shows the value (with a blinking caret while selected), or the
// placeholder in the placeholder colour while the value is empty and it is not selected.
// One text field is selected at a time.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Color.h"

#include <string>
#include <string_view>

namespace engine {

class UiLabel;

class UiTextField : public Component {
public:
    std::string value;
    std::string placeholder;
    Ref<UiLabel> label; // the label on the object (or below it) when empty
    Color textColor = colors::white;
    Color placeholderColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
    int characterLimit = 0; // characters; 0 is no limit

    Event<> onChange;
    Event<> onSubmit;
    Event<bool> onSelect;

    static UiTextField* selected();
    bool isSelected() const { return selected() == this; }
    void setSelected(bool on);
    void setValue(std::string text);
    // As if typed: appended within the character limit (control characters are dropped).
    void typeText(std::string_view utf8);
    void backspace();
    void submit();
    // What the label shows now (without the caret).
    const std::string& shownText() const;
    bool showingPlaceholder() const { return value.empty() && !isSelected(); }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void describe(FieldVisitor& f) override;

private:
    void select() { setSelected(true); }
    UiLabel* targetLabel() const;
    void refreshLabel();
};

} // namespace engine
