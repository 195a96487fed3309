/*
 * Ties an object's components, activity and scene to its place in the transform tree. A change of
 * its own flag or its parent leads to applyActivity, which first updates the cached hierarchy
 * flags of the subtree and then asks the engine's world to run hooks where a flag flipped. Outside
 * the world, or with no engine alive, the flags still change but no hooks run.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {
const LifeTokenPtr& lifeTokenOf(const GameObject* object) { return object->lifeToken(); }
const LifeTokenPtr& lifeTokenOf(const Component* component) { return component->lifeToken(); }
Transform* transformOf(GameObject* object) { return &object->transform(); }
} // namespace detail

GameObject::GameObject(std::string name)
    : m_name(std::move(name)), m_token(std::make_shared<detail::LifeToken>(detail::LifeToken{this})) {}

// Components go one by one, last added first, while the token still points here. Clearing the
// token afterwards makes remaining Refs read none.
GameObject::~GameObject() {
    while (!m_components.empty()) {
        m_components.pop_back();
    }
    m_token->object = nullptr;
}

std::string GameObject::path() const {
    std::string p = m_name;
    for (const Transform* t = m_transform.parent(); t; t = t->parent()) {
        p = t->gameObject().name() + "/" + p;
    }
    return p;
}

void GameObject::attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
    Component* c = component.get();
    // Owner and hook bits must be set before awakeAndEnable below, because the component's own
    // code reaches its object and transform through them.
    c->m_gameObject = this;
    c->m_hooks = hooks;
    m_hooksSeen |= hooks;
    m_components.push_back(std::move(component));
    // On an inactive object the component just waits; activateObject deals with it once the object
    // becomes active.
    if (m_inWorld && m_activeInHierarchy) {
        if (Engine* e = Engine::current()) {
            e->impl().awakeAndEnable(*c);
        }
    }
}

Component* GameObject::addComponent(std::string_view typeName) {
    const ComponentRegistry::Entry* entry = ComponentRegistry::find(typeName);
    if (!entry) {
        log::warning("unknown component type '" + std::string(typeName) + "' for " + m_name);
        return nullptr;
    }
    std::unique_ptr<Component> component = entry->create();
    Component* raw = component.get();
    attach(std::move(component), entry->hooks);
    return raw;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : m_components) {
        if (c->typeName() == typeName) {
            return c.get();
        }
    }
    return nullptr;
}

// "Body/Eyes" first picks the child "Body", then looks for "Eyes" below it. Only the first child
// of a given name is followed, with no backtracking: if a second "Body" holds "Eyes", the result
// is nullptr. An empty path never leaves this object and also gives nullptr.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const Transform* child : current->m_transform.children()) {
            if (child->gameObject().m_name == head) {
                next = &child->gameObject();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    applyActivity();
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    m_activeInHierarchy = m_activeSelf && parentActive;
    for (Transform* child : m_transform.children()) {
        child->gameObject().refreshActiveInHierarchy(m_activeInHierarchy);
    }
}

void GameObject::collectActivityChanges(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = m_activeSelf && parentActive;
    // Relies on each cached flag being the object's own flag and its parent's combined. A child
    // that is itself switched off under a parent being switched off was already false, so its
    // branch is skipped and gets no second onDisable.
    if (now == m_activeInHierarchy) {
        return; // nothing below changes either
    }
    m_activeInHierarchy = now;
    changed.push_back(this);
    for (Transform* child : m_transform.children()) {
        child->gameObject().collectActivityChanges(now, changed);
    }
}

void GameObject::applyActivity() {
    const Transform* parent = m_transform.parent();
    // A root counts as having an active parent, so its own flag alone decides.
    const bool parentActive = !parent || parent->gameObject().m_activeInHierarchy;
    std::vector<GameObject*> changed;
    collectActivityChanges(parentActive, changed);
    Engine* e = Engine::current();
    if (!m_inWorld || changed.empty() || !e) {
        return;
    }
    Engine::Impl& world = e->impl();
    // Hooks start only after the whole subtree has its new flags, parents before children. The
    // flag is read again here, so a change made by an earlier hook counts.
    for (GameObject* o : changed) {
        if (o->m_activeInHierarchy) {
            world.activateObject(*o);
        } else {
            world.deactivateObject(*o);
        }
    }
}

void GameObject::setSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (Transform* child : m_transform.children()) {
        child->gameObject().setSceneRecursive(scene);
    }
}

void GameObject::parentChanged() {
    // The scene is set before activity, so hooks run by applyActivity already see the new one. An
    // object that becomes a root keeps its scene.
    if (const Transform* parent = m_transform.parent(); parent && m_inWorld) {
        setSceneRecursive(parent->gameObject().m_scene);
    }
    applyActivity();
}

void GameObject::markDontDestroyOnLoad() {
    Engine* e = Engine::current();
    if (!m_inWorld || !e) {
        log::warning("only objects in a scene can survive scene loads: " + m_name);
        return;
    }
    Engine::Impl& world = e->impl();
    GameObject& root = m_transform.root()->gameObject();
    // Made on first use and owned by allScenes like other scenes. The whole root tree moves into
    // it, which keeps children in the same scene as their parents.
    if (!world.dontDestroyScene) {
        world.allScenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
        world.dontDestroyScene = world.allScenes.back().get();
    }
    root.setSceneRecursive(world.dontDestroyScene);
}

} // namespace engine
