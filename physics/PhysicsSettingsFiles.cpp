/*
 * Keeps one current settings record and moves tuning values between it, its file and the live
 * table. Loading and saving both send the typed name through acceptedName first, so a refused name
 * changes nothing but the last error. Loading only swaps the record; its values reach the game
 * when UI_loadSettingsFromFile applies them. Saving runs the other way, from the live table into
 * the record and then to disk. The listing functions are static and touch neither the record nor
 * the last error.
 */
#include "physics/PhysicsSettingsFiles.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "persistence/RecordFile.h"

#include <system_error>

namespace fs = std::filesystem;

std::string PhysicsSettingsFiles::normalizeFileName(std::string_view _fileName) {
    if (_fileName.empty()) {
        return std::string(PHYSICS_CONTAINER_SAVE_DEFAULT_FILENAME);
    }
    std::string name(_fileName);
    if (name.find(PHYSICS_CONTAINER_SAVE_FORMAT_EXTENSION) == std::string::npos) {
        name += PHYSICS_CONTAINER_SAVE_FORMAT_EXTENSION;
    }
    return name;
}

std::optional<std::string> PhysicsSettingsFiles::refusalReason(std::string_view _fileName) {
    return record_file::refusalReason(std::string(_fileName));
}

std::optional<std::string> PhysicsSettingsFiles::acceptedName(std::string_view _fileName) {
    std::string name = normalizeFileName(_fileName);
    // The check runs on the normalised name, because that is the one used for the file.
    if (auto reason = refusalReason(name)) {
        m_lastError = "Refused file name \"" + name + "\": " + *reason;
        engine::log::error("physics settings: " + m_lastError);
        return std::nullopt;
    }
    m_lastError.clear();
    return name;
}

std::string PhysicsSettingsFiles::getAllPhysicsSettingsFileNames() {
    return getFileNamesInFolder(engine::app::persistentDataPath());
}

std::string PhysicsSettingsFiles::getFileNamesInFolder(const fs::path& _folder) {
    std::string names;
    std::error_code ec;
    // A folder that does not exist yet gives an empty list without a warning.
    if (!fs::is_directory(_folder, ec)) {
        return names;
    }
    fs::recursive_directory_iterator it(_folder, fs::directory_options::skip_permission_denied, ec);
    // Stepping with increment(ec) reports a failure through ec instead of throwing; the loop then
    // ends and the names found so far are still returned.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec so that one entry whose type cannot be read is skipped without ending
        // the whole listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        // The folder part is dropped, so files of the same name in two subfolders give two
        // identical lines.
        const std::string file = it->path().filename().string();
        // The extension is what follows the last dot, compared exactly: ".VELKORPSC" is not one.
        if (file.ends_with(PHYSICS_CONTAINER_SAVE_FORMAT_EXTENSION)) {
            names += file;
            names += '\n';
        }
    }
    if (ec) {
        engine::log::warning("physics settings: listing " + _folder.string() + " stopped early: " + ec.message());
    }
    return names;
}

void PhysicsSettingsFiles::makeCurrent(const std::string& _name) {
    // One read; anything but a readable record goes the usual way (a damaged file is kept aside).
    m_dataContainer = DataContainer::create<PhysicsSettingsContainer>(_name, m_fromFile);
}

bool PhysicsSettingsFiles::loadFile(std::string_view _fileName) {
    const auto name = acceptedName(_fileName);
    if (!name) {
        return false;
    }
    makeCurrent(*name);
    return true;
}

bool PhysicsSettingsFiles::saveFile(std::string_view _fileName) {
    const auto name = acceptedName(_fileName);
    if (!name) {
        return false;
    }
    // A name in a subfolder that does not exist yet makes the subfolder (inside the data folder).
    const fs::path folder = (engine::app::persistentDataPath() / fs::path(*name)).parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An existing record is renamed, not replaced: after loading "a", saving as "b" makes
    // "b.velkorpsc" the current name. With no record, makeCurrent may read an older file of that
    // name, but the next step overwrites those values from the live table.
    if (m_dataContainer) {
        m_dataContainer->path = *name;
    } else {
        makeCurrent(*name);
    }
    m_dataContainer->setDataFromPhysicsSettings();
    if (!m_dataContainer->save(*name)) {
        m_lastError = "Could not write \"" + *name + "\"";
        return false;
    }
    m_fromFile = true; // what it holds is now on disk
    return true;
}

bool PhysicsSettingsFiles::UI_loadSettingsFromFile() {
    // Noted before makeCurrent runs, since the pointer is set afterwards and could no longer tell
    // the two cases apart.
    const bool made = !m_dataContainer;
    if (made) {
        makeCurrent(std::string(PHYSICS_CONTAINER_SAVE_DEFAULT_FILENAME));
    }
    m_dataContainer->setPhysicsSettingsFromData();
    return made;
}
