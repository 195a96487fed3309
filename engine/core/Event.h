#pragma once
// An ordered list of callbacks with zero or one argument.
//
// A listener is identified by (target, method) or by a key: adding an existing identity drops the
// old registration first, so a repeated set-up subscribes once. Changes made while the event is
// being raised take effect from the next raise. Listeners whose component has been destroyed are
// never called.
#include "engine/core/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;

template <class... Args>
class Event {
public:
    // The method may belong to a base class of the target.
    template <class T, class M>
        requires std::is_base_of_v<M, T>
    void add(T* target, void (M::*method)(Args...)) {
        if (!target || !method) {
            return;
        }
        M* self = target;
        Listener l = makeIdentity(self, method);
        l.call = [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); };
        l.token = tokenOf(target);
        insert(std::move(l));
    }
    template <class T, class M>
        requires std::is_base_of_v<M, T>
    void remove(T* target, void (M::*method)(Args...)) {
        M* self = target;
        erase(makeIdentity(self, method));
    }

    // Keyed callbacks; a component key also guards the call with the component's lifetime.
    void add(const void* key, std::function<void(Args...)> callback) {
        if (!callback) {
            return;
        }
        Listener l;
        l.target = key;
        l.call = std::move(callback);
        insert(std::move(l));
    }
    void add(const Component* owner, std::function<void(Args...)> callback) {
        if (!callback) {
            return;
        }
        Listener l;
        l.target = owner;
        l.call = std::move(callback);
        l.token = owner ? detail::lifeTokenOf(owner) : nullptr;
        insert(std::move(l));
    }
    void remove(const void* key) {
        Listener l;
        l.target = key;
        erase(l);
    }
    void remove(const Component* owner) { remove(static_cast<const void*>(owner)); }

    void raise(Args... args) const {
        // Hold the list being raised: add/remove during the raise swap in a new one.
        std::shared_ptr<const std::vector<Listener>> list = m_listeners;
        if (!list) {
            return;
        }
        for (const Listener& l : *list) {
            if (l.token && !l.token->object) {
                continue;
            }
            l.call(args...);
        }
    }
    void operator()(Args... args) const { raise(std::forward<Args>(args)...); }

    void clear() { m_listeners.reset(); }
    int listenerCount() const { return m_listeners ? static_cast<int>(m_listeners->size()) : 0; }
    bool empty() const { return listenerCount() == 0; }

private:
    struct Dummy {};
    using MethodBytes = std::array<unsigned char, sizeof(void (Dummy::*)())>;

    struct Listener {
        const void* target = nullptr;
        MethodBytes method{};   // all zero for keyed callbacks
        bool hasMethod = false;
        std::function<void(Args...)> call;
        detail::LifeTokenPtr token;

        bool sameIdentity(const Listener& o) const {
            return target == o.target && hasMethod == o.hasMethod && method == o.method;
        }
    };

    template <class M>
    static Listener makeIdentity(M* target, void (M::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer larger than expected");
        Listener l;
        l.target = target;
        l.hasMethod = true;
        std::memcpy(l.method.data(), &method, sizeof(method));
        return l;
    }

    template <class T>
    static detail::LifeTokenPtr tokenOf(T* target) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return detail::lifeTokenOf(static_cast<const Component*>(target));
        } else {
            return nullptr;
        }
    }

    void insert(Listener l) {
        auto next = std::make_shared<std::vector<Listener>>();
        if (m_listeners) {
            next->reserve(m_listeners->size() + 1);
            for (const Listener& old : *m_listeners) {
                if (!old.sameIdentity(l) && !(old.token && !old.token->object)) {
                    next->push_back(old);
                }
            }
        }
        next->push_back(std::move(l));
        m_listeners = std::move(next);
    }

    void erase(const Listener& identity) {
        if (!m_listeners) {
            return;
        }
        auto next = std::make_shared<std::vector<Listener>>();
        next->reserve(m_listeners->size());
        for (const Listener& old : *m_listeners) {
            if (!old.sameIdentity(identity)) {
                next->push_back(old);
            }
        }
        m_listeners = next->empty() ? nullptr : std::move(next);
    }

    std::shared_ptr<const std::vector<Listener>> m_listeners;
};

} // namespace engine
