/*
 * Loads the video library at most once per process and keeps the outcome, good or bad, for later
 * callers. shared() takes the file set by useFile() or else the first candidate that exists, and
 * load() opens it, finds its entry function and asks for a backend of the matching version. A
 * failure ends as a VideoModule with an error text and no backend, and is logged when it happens.
 * The mutex covers the search and the load, so callers arriving together wait for one result.
 */
#include "engine/video/VideoModule.h"

#include "engine/core/Log.h"
#include "engine/video/ClipSink.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>
#include <system_error>

namespace engine::video {
namespace {

struct SharedModule {
    std::mutex mutex;
    // Set by useFile(); takes the place of the candidate search.
    std::optional<std::filesystem::path> file;
    // Empty until the first attempt. A failed attempt is stored as well, so it is neither repeated
    // nor logged again.
    std::optional<VideoModule> module;
};

SharedModule& sharedModule() {
    static SharedModule shared;
    return shared;
}

} // namespace

VideoModule VideoModule::load(const std::filesystem::path& file) {
    VideoModule result;
    const auto fail = [&result](const std::string& why) {
        result.m_error = "clip writer unavailable: " + why;
        engine::log::error(result.m_error);
        return result;
    };
    // A bare name would send the loader searching the library path.
    if (!file.is_absolute()) {
        return fail("no fixed place for the video module (" + file.string() + ")");
    }
    // RTLD_NOW resolves the functions at once, so a missing one shows up here and not in the
    // middle of a clip. RTLD_LOCAL keeps the module's symbols from being used by libraries loaded
    // later.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror() clears its message when read, so it is called once and the result kept.
        const char* why = dlerror();
        return fail(why ? why : "cannot load " + file.string());
    }
    // Never closed: clips and their threads may still run code of the module at exit.
    const auto entry = reinterpret_cast<VideoModuleEntry>(dlsym(handle, VIDEO_MODULE_ENTRY));
    if (!entry) {
        return fail(file.string() + " is no video module");
    }
    result.m_backend = entry(VIDEO_MODULE_VERSION);
    if (!result.m_backend) {
        return fail(file.string() + " was built for another version of the game");
    }
    return result;
}

std::vector<std::filesystem::path> VideoModule::candidates() {
    std::error_code ec;
    // The kernel's link to the running binary, which doesn't depend on the working folder or on
    // how the game was started.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        return {};
    }
    const std::filesystem::path folder = self.parent_path();
    // The order is the order of search. Normalising is done on the text alone:
    // /opt/game/bin/../lib becomes /opt/game/lib.
    return {folder / VIDEO_MODULE_FILE, (folder / ".." / "lib" / "bumpball" / VIDEO_MODULE_FILE).lexically_normal()};
}

const VideoModule& VideoModule::shared() {
    SharedModule& shared = sharedModule();
    std::lock_guard lock(shared.mutex);
    if (shared.module) {
        return *shared.module;
    }
    if (shared.file) {
        shared.module = load(*shared.file);
        return *shared.module;
    }
    std::string looked;
    for (const std::filesystem::path& file : candidates()) {
        std::error_code ec;
        // The first file that exists decides: if it fails to load, the next candidate isn't tried
        // and its error is what callers see.
        if (std::filesystem::exists(file, ec)) {
            shared.module = load(file);
            return *shared.module;
        }
        looked += (looked.empty() ? "" : " or ") + file.string();
    }
    VideoModule missing;
    missing.m_error = "clip writer unavailable: no " + std::string(VIDEO_MODULE_FILE) +
                      (looked.empty() ? std::string(" beside the game") : " in " + looked);
    engine::log::error(missing.m_error);
    shared.module = std::move(missing);
    return *shared.module;
}

void VideoModule::useFile(const std::filesystem::path& file) {
    SharedModule& shared = sharedModule();
    std::lock_guard lock(shared.mutex);
    shared.file = file;
    // Makes the next shared() call load again; a library opened earlier stays in memory.
    shared.module.reset();
}

} // namespace engine::video
