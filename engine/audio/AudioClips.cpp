/*
 * Keeps one shared clip per name in a process-wide table and fills it from disk on demand. get()
 * answers from the table first; on a miss it checks the name, tries the file kinds in turn, stores
 * the result and hands it to the render-ahead workers if they run. The table has no lock, so calls
 * that may change it must not overlap with other calls.
 */
#include "engine/audio/AudioClips.h"

#include "engine/audio/ClipRenderAhead.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <map>
#include <memory>

namespace engine::audio {
namespace {

struct Library {
    std::map<std::string, ClipPtr, std::less<>> clips; // nullptr remembers a name not found
    std::filesystem::path root;
    std::unique_ptr<ClipRenderAhead> ahead;
};

Library& library() {
    static Library lib;
    return lib;
}

// Names are paths below the sounds folder ("Crowd/Cheer1"); nothing may climb out of it.
bool isSafeName(std::string_view name) {
    // A leading slash is refused because joining an absolute path to the root would discard the
    // root.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    const std::filesystem::path path{std::string(name)};
    // Whole path parts are compared, so "a..b" passes and "Crowd/../x" does not.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

ClipPtr loadByName(const std::string& name) {
    if (!isSafeName(name)) {
        log::error("audio: \"" + name + "\" is not a sound name");
        return nullptr;
    }
    const auto base = AudioClips::root() / name;
    std::error_code ec;
    // The order is the priority: a recipe wins over a recording of the same name.
    for (const char* ext : {".json", ".wav", ".ogg"}) {
        auto file = base;
        // Appending keeps dots in the name: "Hit.2" becomes "Hit.2.json", not "Hit.json".
        file += ext;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        return std::string_view(ext) == ".json" ? Synth::renderFile(file, name) : AudioClip::load(file, name);
    }
    log::error("audio: no sound \"" + name + "\" in " + AudioClips::root().string());
    return nullptr;
}

} // namespace

ClipPtr AudioClips::get(std::string_view name) {
    auto& lib = library();
    if (const auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
    const std::string key(name);
    ClipPtr clip = loadByName(key);
    // A null result is stored too, so a missing sound costs one search and one error line.
    lib.clips.emplace(key, clip);
    if (lib.ahead) lib.ahead->add(clip);
    return clip;
}

void AudioClips::add(const std::string& name, ClipPtr clip) { library().clips[name] = std::move(clip); }

bool AudioClips::contains(std::string_view name) {
    const auto& clips = library().clips;
    const auto it = clips.find(name);
    return it != clips.end() && it->second != nullptr;
}

void AudioClips::setRoot(std::filesystem::path folder) {
    auto& lib = library();
    lib.root = std::move(folder);
    lib.clips.clear();
}

std::filesystem::path AudioClips::root() {
    const auto& lib = library();
    if (!lib.root.empty()) return lib.root;
    if (const Engine* engine = Engine::current(); engine && !engine->config().assetsRoot.empty()) {
        return engine->config().assetsRoot / "sounds";
    }
    return "assets/sounds";
}

void AudioClips::clear() { library().clips.clear(); }

void AudioClips::setRenderAhead(int workers) {
    auto& lib = library();
    lib.ahead.reset();
    if (workers <= 0) return;
    lib.ahead = std::make_unique<ClipRenderAhead>(workers);
    for (const auto& [name, clip] : lib.clips) lib.ahead->add(clip);
}

void AudioClips::renderAgain(const ClipPtr& clip) {
    if (!clip) return;
    // This must come first: prepare() skips a clip that was rendered once and then let its samples
    // go.
    clip->wantSamplesBack();
    if (auto& ahead = library().ahead) {
        ahead->add(clip);
    } else {
        clip->prepare();
    }
}

void AudioClips::waitForRenderAhead() {
    if (auto& ahead = library().ahead) ahead->wait();
}

} // namespace engine::audio
