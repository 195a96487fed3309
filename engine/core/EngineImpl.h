#pragma once
// The engine's world state: internal to engine/core.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Engine::Impl {
    explicit Impl(Engine& e) : engine(e) {}

    Engine& engine;

    // Every object in the world, in creation order.
    std::vector<std::unique_ptr<GameObject>> objects;
    bool objectsDirty = false;

    // Components whose hooks run each frame, by hook; destroyed entries are nulled, then compacted.
    enum List { UpdateList, LateList, FixedList, ListCount };
    std::vector<Component*> lists[ListCount];
    bool listDirty[ListCount] = {};
    std::vector<Component*> startQueue;

    std::vector<Ref<GameObject>> pendingObjects;
    std::vector<Ref<Component>> pendingComponents;

    RoutineScheduler routines;

    // Scenes: loaded ones in load order; unloaded ones are kept so stale pointers stay valid.
    std::vector<Scene*> loadedScenes;
    std::vector<std::unique_ptr<Scene>> allScenes;
    Scene* activeScene = nullptr;
    Scene* dontDestroyScene = nullptr;
    struct PendingLoad {
        std::string name;
        int buildIndex = -1;
        LoadMode mode = LoadMode::Single;
        std::shared_ptr<SceneLoad::State> state;
    };
    std::vector<PendingLoad> pendingLoads;
    std::vector<Scene*> pendingUnloads;
    std::vector<std::string> buildList;
    bool buildListRead = false;

    std::filesystem::path assetsRoot;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;

    // Lifecycle.
    void addToWorld(std::vector<std::unique_ptr<GameObject>>& built, Scene* scene);
    void activateObject(GameObject& object);   // awake/onEnable after it became active
    void deactivateObject(GameObject& object); // onDisable, routines stop
    void awakeAndEnable(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void runStarts();
    void runList(List list);
    void compactLists();

    // Destruction.
    void requestDestroy(GameObject& object);
    void requestDestroy(Component& component);
    void completeDestructions();
    void destroyTree(GameObject& root);
    void runDestroyHooks(const std::vector<GameObject*>& objects);
    void destroyComponentNow(Component& c);
    void destroyEverything();

    // Scenes.
    Scene& ensureActiveScene();
    Scene& newScene(std::string name, int buildIndex);
    void finishSceneLoads();
    void finishUnloads();
    const std::vector<std::string>& readBuildList();
};

} // namespace engine
