/*
 * Shows an input dialog and a note dialog on request, making each on first use and reusing the
 * same object afterwards. Both requests run in the same order: create if absent, close if still
 * open and the policy is reopen, then show with the new texts.
 */
#include "uikit/InputAndNoteDialogs.h"

#include "uikit/VelkorDialogInput.h"
#include "uikit/VelkorDialogNote.h"

#include "engine/core/Component.h"

InputAndNoteDialogs::InputAndNoteDialogs(const engine::Component& _owner, IfOpen _ifOpen)
    : m_owner(&_owner), m_ifOpen(_ifOpen) {}

// Defaulted here, where the dialog types are complete; the header only forward-declares them, and
// unique_ptr needs the full type to delete.
InputAndNoteDialogs::~InputAndNoteDialogs() = default;

void InputAndNoteDialogs::ask(const std::string& _title, const std::string& _message,
                              std::function<void(std::string)> _onOK) {
    if (!m_input) {
        m_input = std::make_unique<VelkorDialogInput>(VelkorDialogInput::DEFAULT_CONFIRMATION_POSITIVE,
                                                      VelkorDialogInput::DEFAULT_CONFIRMATION_NEGATIVE);
    }
    if (m_ifOpen == IfOpen::reopen && m_input->isOpen()) {
        m_input->closeUIAndEventListeners();
    }
    // The last ask's handler goes before the new one is added, so one OK runs only the latest
    // callback.
    m_input->positiveEvent.remove(m_owner);
    m_input->positiveEvent.add(m_owner, std::move(_onOK));
    m_input->show(_title, _message);
}

void InputAndNoteDialogs::note(const std::string& _title, const std::string& _message) {
    if (!m_note) {
        m_note = std::make_unique<VelkorDialogNote>(VelkorDialogNote::DEFAULT_BUTTON_TEXT);
    }
    if (m_ifOpen == IfOpen::reopen && m_note->isOpen()) {
        m_note->closeUIAndEventListeners();
    }
    m_note->show(_title, _message);
}
