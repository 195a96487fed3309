/*
 * Works on the engine made most recently and still alive: without one, look-ups find nothing,
 * creation logs an error and returns nullptr, and destroy does nothing. Objects enter the world
 * through the engine's addToWorld, and destroy only files a request there.
 */
#include "engine/core/Find.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"
#include "engine/core/TreeBuilder.h"

namespace engine {

namespace detail {
const std::vector<std::unique_ptr<GameObject>>& worldObjects() {
    // Gives callers an empty list to refer to when no engine is alive.
    static const std::vector<std::unique_ptr<GameObject>> none;
    Engine* e = Engine::current();
    return e ? e->impl().objects : none;
}
} // namespace detail

GameObject* createObject(std::string name, Transform* parent) {
    Engine* e = Engine::current();
    if (!e) {
        log::error("createObject needs an engine");
        return nullptr;
    }
    if (parent && parent->gameObject().isPrototype()) {
        log::warning("createObject: cannot create " + name + " inside a template; created at the top");
        parent = nullptr;
    }
    Engine::Impl& w = e->impl();
    std::vector<std::unique_ptr<GameObject>> built;
    built.push_back(detail::TreeBuilder::makeObject(std::move(name)));
    GameObject* object = built.back().get();
    w.addToWorld(built, &w.ensureActiveScene());
    // Parented only after joining the world: GameObject::parentChanged passes on the parent's
    // scene only to objects already in it.
    if (parent) {
        object->transform().setParent(parent, false);
    }
    return object;
}

void destroy(GameObject* object) {
    Engine* e = Engine::current();
    if (object && e) {
        e->impl().requestDestroy(*object);
    }
}

void destroy(Component* component) {
    Engine* e = Engine::current();
    if (component && e) {
        e->impl().requestDestroy(*component);
    }
}

GameObject* findObject(std::string_view path) {
    // "Canvas/Score" gives head "Canvas" and leaves "Score" for findChild; without a slash the
    // head is the whole path.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& o : detail::worldObjects()) {
        if (o->transform().parent() || o->name() != head || !o->activeInHierarchy()) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return o.get();
        }
        // A miss moves on to the next root, since several roots may share a name.
        GameObject* hit = o->findChild(path.substr(slash + 1));
        if (hit && hit->activeInHierarchy()) {
            return hit;
        }
    }
    return nullptr;
}

} // namespace engine
