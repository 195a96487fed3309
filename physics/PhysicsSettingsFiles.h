#pragma once
// The tuning screen's settings files: named ".velkorpsc" records in the data folder (subfolders
// allowed). Names are typed by a person, so a name that is absolute or leads out of the data
// folder is refused with a message and nothing is read or written.
//
//   PhysicsSettingsFiles files;          // the tuning screen keeps one
//   files.saveFile("heavy");             // writes "heavy.velkorpsc" from the live table
//   files.loadFile("heavy");             // makes it the current record; nothing applied yet
//   files.UI_loadSettingsFromFile();     // applies the current record to the live table
#include "persistence/PhysicsSettingsContainer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PhysicsSettingsFiles {
public:
    static constexpr std::string_view PHYSICS_CONTAINER_SAVE_FORMAT_EXTENSION = ".velkorpsc";
    static constexpr std::string_view PHYSICS_CONTAINER_SAVE_FORMAT_EXTENSION_NO_STOP = "velkorpsc";
    static constexpr std::string_view PHYSICS_CONTAINER_SAVE_DEFAULT_FILENAME = "default.velkorpsc";

    // Empty -> "default.velkorpsc"; no ".velkorpsc" anywhere in it -> ".velkorpsc" appended;
    // otherwise unchanged ("a.velkorpsc.bak" stays as it is).
    static std::string normalizeFileName(std::string_view _fileName);
    // Why a (normalised) name may not be used, or nothing when it stays inside the data folder.
    static std::optional<std::string> refusalReason(std::string_view _fileName);

    // The settings files in the data folder and all its subfolders, each file name (no folder)
    // followed by a line feed, in listing order. Only names ending exactly in ".velkorpsc".
    static std::string getAllPhysicsSettingsFileNames();
    static std::string getFileNamesInFolder(const std::filesystem::path& _folder);

    // Normalises the name and makes the record stored under it (or a new one) the current
    // record. False when the name is refused; the current record is then unchanged.
    bool loadFile(std::string_view _fileName);
    // Normalises the name, copies the live table into the current record (made for the name
    // if there is none) and writes it under that name, replacing an older file. False when the
    // name is refused (nothing written, current record unchanged) or the write failed.
    bool saveFile(std::string_view _fileName);
    // Applies the current record to the live table, first making one for "default.velkorpsc"
    // when there is none. True when it had to make that record (the screen says so).
    bool UI_loadSettingsFromFile();

    // The current record, or nullptr before the first load or save.
    PhysicsSettingsContainer* dataContainer() const { return m_dataContainer.get(); }
    // Whether the current record was read from its file (false: made new, nothing read).
    bool currentFromFile() const { return m_fromFile; }
    // The reason the last load or save was refused or failed; empty after a success.
    const std::string& lastError() const { return m_lastError; }

private:
    // The normalised name, or nothing (with lastError set and logged) when it is refused.
    std::optional<std::string> acceptedName(std::string_view _fileName);
    // Makes the record stored under the name (or a new one) current, noting which it was.
    void makeCurrent(const std::string& _name);

    std::unique_ptr<PhysicsSettingsContainer> m_dataContainer;
    std::string m_lastError;
    bool m_fromFile = false;
};
