/*
 * Finds a scene's root objects by scanning the current engine's object list on each call, giving
 * an empty list without an engine.
 */
#include "engine/core/Scene.h"

#include "engine/core/EngineImpl.h"

namespace engine {

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    Engine* e = Engine::current();
    if (!e) {
        return roots;
    }
    for (const auto& o : e->impl().objects) {
        if (o->scene() == this && !o->transform().parent()) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

} // namespace engine
