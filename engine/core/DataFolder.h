#pragma once
// The per-user folder where settings records live.
#include <filesystem>

namespace engine::app {

// The folder, created on first use. Order: setPersistentDataPath (--data-dir), then the
// BUMPBALL_DATA_DIR environment variable, then $XDG_DATA_HOME/bumpball, then
// ~/.local/share/bumpball.
std::filesystem::path persistentDataPath();
void setPersistentDataPath(const std::filesystem::path& folder);
// Forget any override, so the next call resolves from the environment again (tests).
void resetPersistentDataPath();

} // namespace engine::app
