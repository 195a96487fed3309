#pragma once
// The per-user folder where settings records live.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::app {

// The folder, created on first use; one that cannot be made is reported once. Order:
// setPersistentDataPath (--data-dir), then the BUMPBALL_DATA_DIR environment variable, then
// $XDG_DATA_HOME/bumpball, then ~/.local/share/bumpball.
std::filesystem::path persistentDataPath();
void setPersistentDataPath(const std::filesystem::path& folder);
// Makes the folder if needed. Why records cannot be kept there ("... is a file, not a folder"),
// or nothing when they can.
std::optional<std::string> checkPersistentDataPath();
// Forget any override, so the next call resolves from the environment again (tests).
void resetPersistentDataPath();

} // namespace engine::app
