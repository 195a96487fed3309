#pragma once
// The two dialogs a tool screen works with: a text input with OK and Cancel, and a one-button
// note that says what came of it ("ERROR" when it failed). Each is made the first time it shows
// and lives as long as its owner.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Component;
}
class VelkorDialogInput;
class VelkorDialogNote;

class InputAndNoteDialogs {
public:
    static constexpr const char* ERROR_TITLE = "ERROR";

    // What showing a dialog that is still open does: keep its window and texts (showing it
    // again), or close it and open a fresh one with the new texts.
    enum class IfOpen { keep, reopen };

    // OK reaches the owner only while the owner lives.
    InputAndNoteDialogs(const engine::Component& _owner, IfOpen _ifOpen);
    ~InputAndNoteDialogs();
    InputAndNoteDialogs(const InputAndNoteDialogs&) = delete;
    InputAndNoteDialogs& operator=(const InputAndNoteDialogs&) = delete;

    // Opens the input; OK hands what was typed to _onOK, which replaces the last ask's.
    void ask(const std::string& _title, const std::string& _message, std::function<void(std::string)> _onOK);
    void note(const std::string& _title, const std::string& _message);
    void error(const std::string& _message) { note(ERROR_TITLE, _message); }

    // The dialogs, none before the first ask or note.
    VelkorDialogInput* input() const { return m_input.get(); }
    VelkorDialogNote* noteDialog() const { return m_note.get(); }

private:
    const engine::Component* m_owner;
    IfOpen m_ifOpen;
    std::unique_ptr<VelkorDialogInput> m_input;
    std::unique_ptr<VelkorDialogNote> m_note;
};
