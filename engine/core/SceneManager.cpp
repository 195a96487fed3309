/*
 * Loads, merges and unloads scenes in the current engine's world. Loads and unloads take two
 * steps: requestLoad() and unloadScene() add to pendingLoads and pendingUnloads, and
 * finishSceneLoads() and finishUnloads() later carry out what was queued. A queued load shares its
 * State with the SceneLoad given to the caller, which is how the caller learns the result.
 * allScenes owns the scenes, while loadedScenes lists those in use and is what the lookups walk.
 * Build numbers are positions in a list read once from scenes/build.json.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TreeBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {
Engine::Impl* world() {
    Engine* e = Engine::current();
    if (!e) {
        log::error("scenes need an engine");
        return nullptr;
    }
    return &e->impl();
}

// Without an engine the handle comes back both done and failed, so a caller waiting on isDone()
// does not wait for ever. Otherwise the queue entry and the handle share one state, which
// finishSceneLoads() fills in.
SceneLoad requestLoad(std::string name, int buildIndex, LoadMode mode) {
    Engine::Impl* w = world();
    auto state = std::make_shared<SceneLoad::State>();
    if (!w) {
        state->done = state->failed = true;
        return SceneLoad(state);
    }
    w->pendingLoads.push_back({std::move(name), buildIndex, mode, state});
    return SceneLoad(state);
}
} // namespace

// ---- the world's side ----

Scene& Engine::Impl::newScene(std::string name, int buildIndex) {
    // The unloads here take a scene out of loadedScenes but leave it in allScenes, so a pointer
    // kept by a SceneLoad still refers to a Scene afterwards.
    allScenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    Scene* scene = allScenes.back().get();
    loadedScenes.push_back(scene);
    if (!activeScene) {
        activeScene = scene;
    }
    return *scene;
}

Scene& Engine::Impl::ensureActiveScene() {
    if (!activeScene) {
        return newScene("Untitled", -1);
    }
    return *activeScene;
}

const std::vector<std::string>& Engine::Impl::readBuildList() {
    if (buildListRead) {
        return buildList;
    }
    // Set before the read, so a missing or malformed list is reported once and not tried again;
    // later calls return the same empty list.
    buildListRead = true;
    std::optional<nlohmann::json> list = Resources::loadJson("scenes/build.json");
    if (!list) {
        return buildList;
    }
    if (!list->is_array()) {
        log::error("scenes/build.json should be a list of scene names");
        return buildList;
    }
    for (const auto& name : *list) {
        if (name.is_string()) {
            buildList.push_back(name.get<std::string>());
        } else {
            // A skipped entry takes no number: ["Menu", 5, "Game"] gives Game build number 1, not
            // 2.
            log::warning("scenes/build.json: skipped an entry that is not a name");
        }
    }
    return buildList;
}

void Engine::Impl::finishSceneLoads() {
    std::vector<PendingLoad> loads;
    loads.swap(pendingLoads); // loads asked for by the new objects wait for the next frame
    for (PendingLoad& load : loads) {
        // A request without a name goes by its build number: with three names in the list, 0 to 2
        // are valid and 3 fails.
        if (load.name.empty()) {
            const auto& list = readBuildList();
            if (load.buildIndex < 0 || load.buildIndex >= static_cast<int>(list.size())) {
                log::error("no scene with build number " + std::to_string(load.buildIndex));
                load.state->done = load.state->failed = true;
                continue;
            }
            load.name = list[static_cast<std::size_t>(load.buildIndex)];
        } else if (load.buildIndex < 0) {
            // A name that is not in the build list keeps -1 and can still load, since the file is
            // found by name.
            load.buildIndex = SceneManager::buildIndexOf(load.name);
        }
        std::optional<nlohmann::json> description = Resources::loadJson("scenes/" + load.name + ".json");
        if (!description) {
            load.state->done = load.state->failed = true;
            continue; // the scenes already loaded stay as they are
        }
        // The file may be a bare array or an object with an "objects" array. roots points into
        // description, which therefore has to outlive the build loop.
        const nlohmann::json* roots = &*description;
        if (description->is_object()) {
            auto it = description->find("objects");
            roots = it != description->end() ? &*it : nullptr;
        }
        if (!roots || !roots->is_array()) {
            log::error("scene " + load.name + ": expected {\"objects\": [...]}");
            load.state->done = load.state->failed = true;
            continue;
        }

        // The old scenes go only now, once the new file has been read and its root list found.
        // Loads run in order, so of two Single loads in one frame the second also unloads the
        // scene the first has just made.
        if (load.mode == LoadMode::Single) {
            std::vector<Scene*> old = loadedScenes;
            for (Scene* s : old) {
                for (GameObject* o : s->rootObjects()) {
                    requestDestroy(*o);
                }
            }
            completeDestructions();
            loadedScenes.clear();
            activeScene = nullptr;
            // Handlers run after the list is cleared, so the scene they are given is already
            // marked unloaded and no longer counted.
            for (Scene* s : old) {
                s->m_loaded = false;
                SceneManager::sceneUnloaded.raise(*s);
            }
        }

        detail::TreeBuilder builder("scene " + load.name);
        for (const auto& root : *roots) {
            builder.build(root);
        }
        builder.loadFields(true);
        Scene& scene = newScene(load.name, load.buildIndex);
        // newScene() fills activeScene only when it is empty, and a sceneUnloaded handler may have
        // made a scene by now, so Single sets it outright.
        if (load.mode == LoadMode::Single) {
            activeScene = &scene;
        }
        std::vector<std::unique_ptr<GameObject>> built = builder.take();
        addToWorld(built, &scene);
        // The state is filled in before the event, so a handler that looks at the matching
        // SceneLoad finds it done and with its scene.
        load.state->scene = &scene;
        load.state->done = true;
        SceneManager::sceneLoaded.raise(scene);
    }
}

void Engine::Impl::finishUnloads() {
    std::vector<Scene*> unloads;
    unloads.swap(pendingUnloads);
    for (Scene* s : unloads) {
        // Objects made in the scene after the unload was asked for go too.
        for (GameObject* o : s->rootObjects()) {
            requestDestroy(*o);
        }
        completeDestructions();
        std::erase(loadedScenes, s);
        // A merge or a Single load may have unloaded the scene since it was queued. Stopping here
        // keeps sceneUnloaded from being raised twice for it after a Single load.
        if (!s->m_loaded) {
            continue;
        }
        s->m_loaded = false;
        // If the active scene goes, the first one left in load order takes over, or none when the
        // list is empty.
        if (activeScene == s) {
            activeScene = loadedScenes.empty() ? nullptr : loadedScenes.front();
        }
        SceneManager::sceneUnloaded.raise(*s);
    }
}

// ---- the public side ----

SceneLoad SceneManager::loadScene(int buildIndex, LoadMode mode) { return requestLoad("", buildIndex, mode); }

SceneLoad SceneManager::loadScene(std::string_view name, LoadMode mode) {
    // requestLoad() takes an empty name to mean a load by number, so it has to be turned away
    // here.
    if (name.empty()) {
        log::error("loadScene: no scene name given");
        auto state = std::make_shared<SceneLoad::State>();
        state->done = state->failed = true;
        return SceneLoad(state);
    }
    return requestLoad(std::string(name), -1, mode);
}

void SceneManager::mergeScenes(Scene& src, Scene& dst) {
    Engine::Impl* w = world();
    if (!w || &src == &dst || !src.isLoaded() || !dst.isLoaded()) {
        log::warning("mergeScenes: both scenes must be loaded and different");
        return;
    }
    // Each object holds its own scene pointer, so children have to be changed as well as roots. No
    // sceneUnloaded is raised for src.
    for (const auto& o : w->objects) {
        if (o->m_scene == &src) {
            o->m_scene = &dst;
        }
    }
    src.m_loaded = false;
    std::erase(w->loadedScenes, &src);
    if (w->activeScene == &src) {
        w->activeScene = &dst;
    }
}

void SceneManager::unloadScene(Scene& scene) {
    Engine::Impl* w = world();
    if (!w || !scene.isLoaded() || &scene == w->dontDestroyScene) {
        return;
    }
    for (GameObject* o : scene.rootObjects()) {
        w->requestDestroy(*o);
    }
    // Asking twice before the unload runs leaves a single entry in the queue.
    if (std::find(w->pendingUnloads.begin(), w->pendingUnloads.end(), &scene) == w->pendingUnloads.end()) {
        w->pendingUnloads.push_back(&scene);
    }
}

// Names need not be unique, as Additive can load one scene twice; the first match in load order is
// the one unloaded.
bool SceneManager::unloadScene(std::string_view name) {
    Scene* s = sceneByName(name);
    if (!s) {
        log::warning("unloadScene: no loaded scene " + std::string(name));
        return false;
    }
    unloadScene(*s);
    return true;
}

Scene& SceneManager::createScene(std::string name) {
    Engine* e = Engine::current();
    return e->impl().newScene(std::move(name), -1);
}

Scene* SceneManager::activeScene() {
    Engine* e = Engine::current();
    return e ? e->impl().activeScene : nullptr;
}

bool SceneManager::setActiveScene(Scene& scene) {
    Engine::Impl* w = world();
    if (!w || !scene.isLoaded() || &scene == w->dontDestroyScene) {
        return false;
    }
    w->activeScene = &scene;
    return true;
}

int SceneManager::sceneCount() {
    Engine* e = Engine::current();
    return e ? static_cast<int>(e->impl().loadedScenes.size()) : 0;
}

Scene* SceneManager::sceneAt(int index) {
    Engine* e = Engine::current();
    if (!e || index < 0 || index >= sceneCount()) {
        return nullptr;
    }
    return e->impl().loadedScenes[static_cast<std::size_t>(index)];
}

Scene* SceneManager::sceneByName(std::string_view name) {
    Engine* e = Engine::current();
    if (!e) {
        return nullptr;
    }
    for (Scene* s : e->impl().loadedScenes) {
        if (s->name() == name) {
            return s;
        }
    }
    return nullptr;
}

// Scenes outside the build list share -1, so asking for -1 gives the first of them.
Scene* SceneManager::sceneByBuildIndex(int buildIndex) {
    Engine* e = Engine::current();
    if (!e) {
        return nullptr;
    }
    for (Scene* s : e->impl().loadedScenes) {
        if (s->buildIndex() == buildIndex) {
            return s;
        }
    }
    return nullptr;
}

const std::vector<std::string>& SceneManager::buildList() {
    // Gives the returned reference something lasting to refer to when there is no engine.
    static const std::vector<std::string> none;
    Engine* e = Engine::current();
    return e ? e->impl().readBuildList() : none;
}

// A name listed twice gives its first place: in ["Menu", "Game", "Menu"], Menu is 0.
int SceneManager::buildIndexOf(std::string_view name) {
    const auto& list = buildList();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace engine
