#pragma once
// World-wide look-ups, object creation and deferred destruction.
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
// Every object in the loaded scenes, in creation order (prototypes excluded).
const std::vector<std::unique_ptr<GameObject>>& worldObjects();
} // namespace detail

// A new, empty object in the active scene (or under parent, in its scene).
GameObject* createObject(std::string name, Transform* parent = nullptr);

// Deferred: completes at the end of the frame (onDisable, onDestroy), after which Refs read none.
// Destroying an object destroys its children.
void destroy(GameObject* object);
void destroy(Component* component);

// An object active in the hierarchy by name path ("Canvas/Score"), or nullptr.
GameObject* findObject(std::string_view path);

// The component of a type on an object active in the hierarchy, in the loaded scenes (the first
// one if there are several).
template <class T>
T* findObjectOfType() {
    for (const auto& o : detail::worldObjects()) {
        if (o->activeInHierarchy()) {
            if (T* hit = o->template getComponent<T>()) {
                return hit;
            }
        }
    }
    return nullptr;
}

// Every component of a type, on active objects unless includeInactive.
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (const auto& o : detail::worldObjects()) {
        if (includeInactive || o->activeInHierarchy()) {
            for (const auto& c : o->components()) {
                if (auto* hit = dynamic_cast<T*>(c.get())) {
                    found.push_back(hit);
                }
            }
        }
    }
    return found;
}

} // namespace engine
