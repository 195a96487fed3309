#pragma once
// The tuning screen's file buttons: list the settings files, load one as the current record,
// save the live values, and apply the current record. Each says what happened in a note;
// nothing claims a file was saved or made when nothing was written.
#include "physics/PhysicsSettingsFiles.h"

#include "engine/core/Component.h"

#include <memory>
#include <string>

class InputAndNoteDialogs;
class VelkorDialogInput;
class VelkorDialogNote;

class DevOptionsUI : public engine::Component {
public:
    static constexpr std::string_view PHYSICS_CONTAINER_SAVE_FORMAT_EXTENSION =
        PhysicsSettingsFiles::PHYSICS_CONTAINER_SAVE_FORMAT_EXTENSION;
    static constexpr std::string_view PHYSICS_CONTAINER_SAVE_FORMAT_EXTENSION_NO_STOP =
        PhysicsSettingsFiles::PHYSICS_CONTAINER_SAVE_FORMAT_EXTENSION_NO_STOP;
    static constexpr std::string_view PHYSICS_CONTAINER_SAVE_DEFAULT_FILENAME =
        PhysicsSettingsFiles::PHYSICS_CONTAINER_SAVE_DEFAULT_FILENAME;

    DevOptionsUI();
    ~DevOptionsUI() override;

    void UI_list();
    void UI_loadFile();
    void UI_saveFile();
    void UI_loadSettingsFromFile();

    bool loadFile(const std::string& _fileName) { return m_files.loadFile(_fileName); }
    bool saveFile(const std::string& _fileName) { return m_files.saveFile(_fileName); }
    static std::string getAllPhysicsSettingsFileNames() { return PhysicsSettingsFiles::getAllPhysicsSettingsFileNames(); }
    static std::string getFileNamesInFolder(const std::filesystem::path& _folder) {
        return PhysicsSettingsFiles::getFileNamesInFolder(_folder);
    }

    // The current record, or nullptr before the first load or save.
    PhysicsSettingsContainer* dataContainer() const { return m_files.dataContainer(); }
    // The open dialogs, for tests and the screen picture; none while closed.
    VelkorDialogInput* inputDialog() const;
    VelkorDialogNote* noteDialog() const;

    std::string_view typeName() const override { return "DevOptionsUI"; }

private:
    void askForName(const std::string& _title, void (DevOptionsUI::*_then)(std::string));
    void loadTyped(std::string _fileName);
    void saveTyped(std::string _fileName);
    void note(const std::string& _title, const std::string& _message);

    PhysicsSettingsFiles m_files;
    std::unique_ptr<InputAndNoteDialogs> m_dialogs;
};
