#pragma once
// A scene object: a name, a layer, an active flag, a transform and a list of components.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class Engine;
namespace detail {
class TreeBuilder;
}

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    bool activeSelf() const { return m_activeSelf; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    // The scene it lives in; nullptr for template prototypes.
    Scene* scene() const { return m_scene; }
    Ref<GameObject> ref() { return Ref<GameObject>(this); }
    // Slash-separated names from the root ("Arena/Goal/Trigger").
    std::string path() const;

    template <class T, class... A>
    T* addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        ComponentRegistry::ensure<T>();
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        attach(std::move(component), detail::hookBitsOf<T>());
        return raw;
    }
    // Creates a registered component by type name; nullptr (and a warning) if unknown.
    Component* addComponent(std::string_view typeName);

    template <class T>
    T* getComponent() const {
        for (const auto& c : m_components) {
            if (auto* hit = dynamic_cast<T*>(c.get())) {
                return hit;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        collect(found);
        return found;
    }
    // This object first, then its children depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return nullptr;
        }
        if (T* hit = getComponent<T>()) {
            return hit;
        }
        for (const Transform* child : m_transform.children()) {
            if (T* hit = child->gameObject().getComponentInChildren<T>(includeInactive)) {
                return hit;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its parents.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &m_transform; t; t = t->parent()) {
            const GameObject& o = t->gameObject();
            if (!includeInactive && !o.m_activeInHierarchy) {
                continue;
            }
            if (T* hit = o.getComponent<T>()) {
                return hit;
            }
        }
        return nullptr;
    }
    Component* getComponent(std::string_view typeName) const;
    std::span<const std::unique_ptr<Component>> components() const { return m_components; }
    // Some component ever attached here overrides the hook (see detail::HookBits); false means
    // none of its components does.
    bool mayHaveHook(std::uint8_t hook) const { return (m_hooksSeen & hook) != 0; }

    // A descendant by name path ("Body/Eyes"); nullptr if absent.
    GameObject* findChild(std::string_view path) const;
    // Keeps this object (its whole root tree) alive through scene loads.
    void markDontDestroyOnLoad();

    // Belongs to a template: never in a scene, never gets lifecycle calls.
    bool isPrototype() const { return !m_inWorld; }
    // destroy() was called on it or a parent and has not completed yet.
    bool isDestroyPending() const {
        for (const Transform* t = &m_transform; t; t = t->parent()) {
            if (t->gameObject().m_destroyPending) {
                return true;
            }
        }
        return false;
    }
    const detail::LifeTokenPtr& lifeToken() const { return m_token; }

private:
    explicit GameObject(std::string name);

    void attach(std::unique_ptr<Component> component, std::uint8_t hooks);
    // Recomputes activeInHierarchy below this object without lifecycle calls (objects being built).
    void refreshActiveInHierarchy(bool parentActive);
    // Recomputes activity after a change and runs onEnable/onDisable where it changed.
    void applyActivity();
    void collectActivityChanges(bool parentActive, std::vector<GameObject*>& changed);
    void parentChanged();
    void setSceneRecursive(Scene* scene);
    template <class T>
    void collect(std::vector<T*>& found) const {
        for (const auto& c : m_components) {
            if (auto* hit = dynamic_cast<T*>(c.get())) {
                found.push_back(hit);
            }
        }
    }
    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return;
        }
        collect(found);
        for (const Transform* child : m_transform.children()) {
            child->gameObject().collectInChildren(found, includeInactive);
        }
    }

    std::string m_name;
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
    detail::LifeTokenPtr m_token;
    Scene* m_scene = nullptr;
    int m_layer = 0;
    std::uint8_t m_hooksSeen = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_inWorld = false;
    bool m_destroyPending = false;
    bool m_freed = false;

    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    friend class detail::TreeBuilder;
};

namespace detail {
template <class T>
RefField makeRefField(Ref<T>& ref) {
    RefField f;
    f.ref = &ref;
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
        f.toComponent = false;
        f.object = [](const void* r) -> GameObject* {
            T* target = static_cast<const Ref<T>*>(r)->get();
            if constexpr (std::is_same_v<T, Transform>) {
                return target ? &target->gameObject() : nullptr;
            } else {
                return target;
            }
        };
        f.assignObject = [](void* r, GameObject* target) {
            if constexpr (std::is_same_v<T, Transform>) {
                *static_cast<Ref<T>*>(r) = target ? &target->transform() : nullptr;
            } else {
                *static_cast<Ref<T>*>(r) = target;
            }
            return true;
        };
        f.assignComponent = [](void*, Component*) { return false; };
    } else {
        static_assert(std::is_base_of_v<Component, T>, "Ref fields name objects or components");
        f.toComponent = true;
        f.object = [](const void* r) -> GameObject* {
            T* target = static_cast<const Ref<T>*>(r)->get();
            return target ? &target->gameObject() : nullptr;
        };
        f.component = [](const void* r) -> Component* { return static_cast<const Ref<T>*>(r)->get(); };
        f.assignObject = [](void*, GameObject*) { return false; };
        f.assignComponent = [](void* r, Component* target) {
            if (!target) {
                *static_cast<Ref<T>*>(r) = nullptr;
                return true;
            }
            T* typed = dynamic_cast<T*>(target);
            if (!typed) {
                return false;
            }
            *static_cast<Ref<T>*>(r) = typed;
            return true;
        };
        f.findOn = [](GameObject* owner) -> Component* { return owner ? owner->getComponent<T>() : nullptr; };
    }
    return f;
}
} // namespace detail

inline Transform& Component::transform() const { return m_gameObject->transform(); }

} // namespace engine
