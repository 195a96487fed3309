#pragma once
// Wipes every saved setting: when created it empties the persistent data folder (the folder
// itself stays). No scene carries it; it is a tool for a clean first run. A file that cannot be
// deleted is logged and skipped, and the rest is still cleared.
#include "engine/core/Component.h"

#include <filesystem>

class CleanUpDirectories : public engine::Component {
public:
    // Deletes the files in the folder, then clears and deletes each subfolder. A missing folder is
    // left alone. Returns the number of entries that could not be deleted.
    static int clearFolder(const std::filesystem::path& _folderName);

    void awake() override;
};
