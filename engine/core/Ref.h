#pragma once
// Checkable weak handles to scene objects and components.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Component;
class Transform;

namespace detail {
// Shared between a live object and every handle to it; the engine clears `object` when the
// object or component is destroyed, so handles read none from then on.
struct LifeToken {
    void* object = nullptr;
};
using LifeTokenPtr = std::shared_ptr<LifeToken>;

const LifeTokenPtr& lifeTokenOf(const GameObject* object);
const LifeTokenPtr& lifeTokenOf(const Component* component);
Transform* transformOf(GameObject* object);
} // namespace detail

// A weak handle: get() returns the target, or nullptr once its destruction has completed.
// T is GameObject, Transform (the transform of an object) or a Component type.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
                m_token = detail::lifeTokenOf(&target->gameObject());
            } else {
                m_token = detail::lifeTokenOf(target);
            }
        }
    }
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!m_token || !m_token->object) {
            return nullptr;
        }
        return cast(m_token->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { m_token.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static T* cast(void* object) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) {
            return static_cast<GameObject*>(object);
        } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
            return detail::transformOf(static_cast<GameObject*>(object));
        } else {
            return static_cast<T*>(static_cast<Component*>(object));
        }
    }

    detail::LifeTokenPtr m_token;
};

} // namespace engine
