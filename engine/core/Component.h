#pragma once
// Base of every behaviour attached to a scene object.
#include "engine/core/Collision.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Engine;

namespace detail {
class TreeBuilder;
// Which per-frame hooks a component type overrides, so the frame loop only calls those; and
// which contact reports or triggers it listens to, so the physics only tells those.
enum HookBits : std::uint8_t {
    HookUpdate = 1,
    HookLateUpdate = 2,
    HookFixedUpdate = 4,
    HookCollisionEnter = 8,
    HookCollisionStay = 16,
    HookCollisionExit = 32,
    HookTrigger = 64,
};
template <class T> constexpr std::uint8_t hookBitsOf();
} // namespace detail

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *m_gameObject; }
    inline Transform& transform() const; // defined with GameObject
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Registered type name ("PhysicsBall"); used by templates.
    virtual std::string_view typeName() const;
    Ref<Component> ref() { return Ref<Component>(this); }

    // Lifecycle hooks, all empty by default.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(const TriggerContact&) {}
    virtual void onTriggerExit(const TriggerContact&) {}

    // Persistent fields: f.field("moveForce", moveForce); f.field("ball", ballRef);
    virtual void describe(FieldVisitor&) {}
    // A copy takes over another component of its own type's persistent fields directly; false
    // means it has no quicker way than describe() both through JSON.
    virtual bool copyFieldsFrom(const Component&) { return false; }

    // Runs the body at once up to its first wait. Routines keep running while the component is
    // disabled and stop when its object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    // Stops every routine of this component, nested ones included.
    void stopAllRoutines();

    // Engine bookkeeping.
    bool isAwake() const { return m_awoken; }
    bool isStarted() const { return m_started; }
    // destroy() was called on it or its object and has not completed yet.
    bool isDestroyPending() const;
    const detail::LifeTokenPtr& lifeToken() const { return m_token; }
    // Its type overrides the hook (see detail::HookBits).
    bool hasHook(detail::HookBits hook) const { return (m_hooks & hook) != 0; }

private:
    GameObject* m_gameObject = nullptr;
    detail::LifeTokenPtr m_token;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false; // onEnable delivered, onDisable not yet
    bool m_destroyPending = false;
    bool m_destroyed = false; // onDestroy delivered
    std::uint8_t m_hooks = 0;
    int m_routineCount = 0;
    int m_listIndex[3] = {-1, -1, -1};

    friend class GameObject;
    friend class Engine;
    friend struct detail::RoutineState;
    friend class RoutineScheduler;
    friend class detail::TreeBuilder;
};

namespace detail {
// A type overrides a hook when &T::hook no longer names Component's own function; a hook not
// visible from here is taken as overridden.
#define BB_OVERRIDES(hook, Own)                                                                    \
    [] {                                                                                           \
        if constexpr (requires { &T::hook; }) {                                                    \
            return !std::is_same_v<decltype(&T::hook), Own>;                                       \
        } else {                                                                                   \
            return true;                                                                           \
        }                                                                                          \
    }()
template <class T> constexpr std::uint8_t hookBitsOf() {
    using OnFrame = void (Component::*)();
    using OnCollision = void (Component::*)(const Collision&);
    using OnTrigger = void (Component::*)(const TriggerContact&);
    std::uint8_t bits = 0;
    bits |= BB_OVERRIDES(update, OnFrame) ? HookUpdate : 0;
    bits |= BB_OVERRIDES(lateUpdate, OnFrame) ? HookLateUpdate : 0;
    bits |= BB_OVERRIDES(fixedUpdate, OnFrame) ? HookFixedUpdate : 0;
    bits |= BB_OVERRIDES(onCollisionEnter, OnCollision) ? HookCollisionEnter : 0;
    bits |= BB_OVERRIDES(onCollisionStay, OnCollision) ? HookCollisionStay : 0;
    bits |= BB_OVERRIDES(onCollisionExit, OnCollision) ? HookCollisionExit : 0;
    bits |= BB_OVERRIDES(onTriggerEnter, OnTrigger) || BB_OVERRIDES(onTriggerExit, OnTrigger) ? HookTrigger : 0;
    return bits;
}
#undef BB_OVERRIDES
} // namespace detail

} // namespace engine

#include "engine/core/GameObject.h"
