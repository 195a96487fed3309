/*
 * Edits a UTF-8 string from keyboard input and mirrors it into a label. One shared reference holds
 * the selected field; a click on the press area hooked up in onEnable() sets it through
 * setSelected(). While selected, update() drives typeText(), backspace() and submit(), and the
 * first two go through setValue(), which refreshes the label and raises onChange only when the
 * text differs.
 */
#include "engine/ui/UiTextField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPressArea.h"

#include <cmath>

namespace engine {

BB_REGISTER_COMPONENT(UiTextField)

namespace {
Ref<UiTextField>& selectedField() {
    static Ref<UiTextField> field;
    return field;
}

std::size_t codepoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        // Continuation bytes look like 10xxxxxx and are skipped, so a two-byte letter counts once.
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}
} // namespace

UiTextField* UiTextField::selected() {
    UiTextField* f = selectedField().get();
    return f != nullptr && f->isActiveAndEnabled() ? f : nullptr;
}

void UiTextField::setSelected(bool on) {
    UiTextField* before = selected();
    if (on == (before == this)) {
        return;
    }
    if (on) {
        // The old field lets go first, so its onSelect(false) is raised before this one's
        // onSelect(true).
        if (before != nullptr) {
            before->setSelected(false);
        }
        selectedField() = this;
    } else {
        selectedField() = nullptr;
    }
    refreshLabel();
    onSelect.raise(on);
}

void UiTextField::setValue(std::string text) {
    if (text == value) {
        return;
    }
    value = std::move(text);
    refreshLabel();
    onChange.raise();
}

void UiTextField::typeText(std::string_view utf8) {
    std::string next = value;
    std::size_t count = codepoints(next);
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off at the end of the input must not run past it.
        len = std::min(len, utf8.size() - i);
        const bool control = lead < 0x20 || lead == 0x7F;
        // With a limit of 3 and the value "ab", typing "cd" gives "abc": what exceeds the limit is
        // dropped, and the single setValue() below raises onChange at most once.
        if (!control && (characterLimit <= 0 || count < static_cast<std::size_t>(characterLimit))) {
            next.append(utf8.substr(i, len));
            ++count;
        }
        i += len;
    }
    setValue(std::move(next));
}

void UiTextField::backspace() {
    if (value.empty()) {
        return;
    }
    std::string next = value;
    std::size_t cut = next.size() - 1;
    // Steps back to the character's first byte: for a one-byte letter followed by a two-byte one,
    // cut goes from 2 to 1 and both bytes are erased.
    while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    next.erase(cut);
    setValue(std::move(next));
}

void UiTextField::submit() {
    // Lets go first, so an onSubmit listener can select a field again without that being undone.
    setSelected(false);
    onSubmit.raise();
}

const std::string& UiTextField::shownText() const { return showingPlaceholder() ? placeholder : value; }

UiLabel* UiTextField::targetLabel() const {
    if (UiLabel* l = label.get()) {
        return l;
    }
    return gameObject().getComponentInChildren<UiLabel>(true);
}

void UiTextField::refreshLabel() {
    UiLabel* l = targetLabel();
    if (l == nullptr) {
        return;
    }
    std::string shown = shownText();
    // The caret shows during the first half of each real-time second.
    if (isSelected() && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f) {
        shown += "|";
    }
    l->setText(std::move(shown));
    l->color = showingPlaceholder() ? placeholderColor : textColor;
}

void UiTextField::onEnable() {
    UiPressArea* area = gameObject().getComponent<UiPressArea>();
    if (area == nullptr) {
        area = gameObject().addComponent<UiPressArea>();
    }
    area->onClick.add(this, &UiTextField::select);
    refreshLabel();
}

void UiTextField::onDisable() {
    if (UiPressArea* area = gameObject().getComponent<UiPressArea>()) {
        area->onClick.remove(this, &UiTextField::select);
    }
    // Compares the reference itself, because selected() reports nullptr for a field that is no
    // longer active and enabled.
    if (selectedField().get() == this) {
        selectedField() = nullptr;
        onSelect.raise(false);
    }
    refreshLabel();
}

void UiTextField::update() {
    if (!isSelected()) {
        refreshLabel(); // the value or placeholder may have been set directly
        return;
    }
    using input::Input;
    namespace Key = input::Key;
    if (const std::string& typed = Input::textInput(); !typed.empty()) {
        typeText(typed);
    }
    if (Input::getKeyDown(Key::Backspace)) {
        backspace();
    }
    if (Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::KeypadEnter)) {
        submit();
        return;
    }
    refreshLabel(); // the caret blinks
}

void UiTextField::describe(FieldVisitor& f) {
    f.field("value", value);
    f.field("placeholder", placeholder);
    f.field("label", label);
    f.field("textColor", textColor);
    f.field("placeholderColor", placeholderColor);
    f.field("characterLimit", characterLimit);
}

} // namespace engine
