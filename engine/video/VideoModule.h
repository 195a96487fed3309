#pragma once
// Finds and loads the video module on first use. It is looked for only beside the game's own
// binary ("libbumpball_video.so" in its folder, as built, or in "../lib/bumpball/", as
// installed), never in the working folder or anywhere the environment points to. A missing or
// broken module leaves clips unavailable; the game goes on.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::video {

class VideoBackend;

class VideoModule {
public:
    // Loads the module file; on failure backend() is null and error() says why.
    static VideoModule load(const std::filesystem::path& file);
    // The module of this process, loaded once on first call (from `useFile`'s file if set).
    static const VideoModule& shared();
    // For tests, whose binaries live elsewhere: the file shared() loads from now on.
    static void useFile(const std::filesystem::path& file);
    // Where the module is looked for, beside the running binary.
    static std::vector<std::filesystem::path> candidates();

    VideoBackend* backend() const { return m_backend; }
    // "clip writer unavailable: <why>", empty once loaded.
    const std::string& error() const { return m_error; }

private:
    VideoBackend* m_backend = nullptr; // owned by the module, which is never unloaded
    std::string m_error;
};

} // namespace engine::video
