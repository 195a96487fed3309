/*
 * Turns enable switches and routine requests into calls on the current engine, which owns the hook
 * lists and the routine scheduler. The component's own flags decide whether a request goes
 * through: without an engine, a world or an active object, nothing is run.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::Component() : m_token(std::make_shared<detail::LifeToken>(detail::LifeToken{this})) {}

// The token is shared and can outlive the component, so its holders read null from here on instead
// of a dangling pointer.
Component::~Component() { m_token->object = nullptr; }

bool Component::isDestroyPending() const {
    return m_destroyPending || (m_gameObject && m_gameObject->isDestroyPending());
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    // The new flag is already stored, and awakeAndEnable() reads it on activation: a component
    // switched off before then gets awake() but no onEnable().
    if (!m_gameObject || !m_gameObject->m_inWorld || !m_gameObject->activeInHierarchy() || !m_awoken) {
        return;
    }
    Engine* e = Engine::current();
    if (!e) {
        return;
    }
    if (enabled && !m_live) {
        e->impl().enable(*this);
    } else if (!enabled && m_live) {
        e->impl().disable(*this);
    }
}

std::string_view Component::typeName() const {
    // typeid on the dereferenced pointer gives the most derived type, because the class is
    // polymorphic.
    if (const ComponentRegistry::Entry* entry = ComponentRegistry::find(typeid(*this))) {
        return entry->name;
    }
    return "Component";
}

RoutineHandle Component::startRoutine(Routine routine) {
    Engine* e = Engine::current();
    if (!e || !m_gameObject || !m_gameObject->m_inWorld) {
        log::warning("a routine needs a component in the world");
        return {};
    }
    if (m_destroyed || m_gameObject->m_freed) {
        return {}; // being destroyed: nothing may run for it any more
    }
    if (!m_gameObject->activeInHierarchy()) {
        log::warning("cannot start a routine on " + m_gameObject->name() + ": the object is inactive");
        return {};
    }
    return e->impl().routines.start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    // The handle does not keep a routine alive, so a state that is already gone makes this call do
    // nothing.
    auto state = handle.state().lock();
    Engine* e = Engine::current();
    if (!state || !e) {
        return;
    }
    if (state->owner != this) {
        log::warning("stopRoutine: the routine belongs to another component");
        return;
    }
    e->impl().routines.stop(*state);
}

void Component::stopAllRoutines() {
    if (Engine* e = Engine::current()) {
        e->impl().routines.stopAll(*this);
    }
}

} // namespace engine
