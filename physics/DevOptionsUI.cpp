/*
 * Connects the four file buttons to m_files and reports each result in a dialog. Load and save
 * first ask for a name and then hand the typed text to loadTyped or saveTyped, while listing and
 * applying act at once. After a load or apply, currentFromFile() decides whether the note speaks
 * of a file or of a new record.
 */
#include "physics/DevOptionsUI.h"

#include "uikit/InputAndNoteDialogs.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(DevOptionsUI)
BB_REGISTER_UI_METHOD(DevOptionsUI, UI_list)
BB_REGISTER_UI_METHOD(DevOptionsUI, UI_loadFile)
BB_REGISTER_UI_METHOD(DevOptionsUI, UI_saveFile)
BB_REGISTER_UI_METHOD(DevOptionsUI, UI_loadSettingsFromFile)

namespace {
constexpr const char* NAME_PROMPT = "Enter valid file path (no extension)";

// Gives an empty string when no record is current, so the messages need no null check of their
// own.
std::string currentPath(const PhysicsSettingsContainer* _record) { return _record ? _record->path : std::string(); }
} // namespace

// The other button's question, or a new result, replaces the one still showing.
DevOptionsUI::DevOptionsUI()
    : m_dialogs(std::make_unique<InputAndNoteDialogs>(*this, InputAndNoteDialogs::IfOpen::reopen)) {}
// Defined here because unique_ptr needs the complete InputAndNoteDialogs to delete it, and the
// header only forward-declares it.
DevOptionsUI::~DevOptionsUI() = default;

VelkorDialogInput* DevOptionsUI::inputDialog() const { return m_dialogs->input(); }
VelkorDialogNote* DevOptionsUI::noteDialog() const { return m_dialogs->noteDialog(); }

void DevOptionsUI::UI_list() { note("List of velkorpsc files", getAllPhysicsSettingsFileNames()); }

void DevOptionsUI::UI_loadFile() { askForName("LOAD .velkorpsc", &DevOptionsUI::loadTyped); }

void DevOptionsUI::UI_saveFile() { askForName("SAVE .velkorpsc", &DevOptionsUI::saveTyped); }

void DevOptionsUI::UI_loadSettingsFromFile() {
    // False is not treated as a failure: it leads to a note telling where the applied record came
    // from.
    if (!m_files.UI_loadSettingsFromFile()) {
        return; // a record was current: applied, every row refreshes, nothing to say
    }
    const std::string path = currentPath(dataContainer());
    if (m_files.currentFromFile()) {
        note("Loaded", "Loaded and applied file: " + path);
    } else {
        note("Applied", "No file " + path + " yet: applied a new record, every value 0. Nothing was written.");
    }
}

void DevOptionsUI::askForName(const std::string& _title, void (DevOptionsUI::*_then)(std::string)) {
    // The chosen handler travels in the callback, so one prompt serves both load and save.
    m_dialogs->ask(_title, NAME_PROMPT, [this, _then](std::string _text) { (this->*_then)(std::move(_text)); });
}

void DevOptionsUI::loadTyped(std::string _fileName) {
    // A refused name ends in the error dialog, before the current record's path is read for a
    // note.
    if (!m_files.loadFile(_fileName)) {
        m_dialogs->error(m_files.lastError());
        return;
    }
    const std::string path = currentPath(dataContainer());
    if (m_files.currentFromFile()) {
        note("Loaded", "Loaded file: " + path);
    } else {
        note("New record", "No file " + path + " yet: the current record is new, every value 0. Nothing was read.");
    }
}

void DevOptionsUI::saveTyped(std::string _fileName) {
    if (!m_files.saveFile(_fileName)) {
        m_dialogs->error(m_files.lastError());
        return;
    }
    note("Saved", "Saved as: " + currentPath(dataContainer()));
}

void DevOptionsUI::note(const std::string& _title, const std::string& _message) {
    m_dialogs->note(_title, _message);
}
