#pragma once
// Callbacks bound in scene data: a target component and the name of one of its parameterless
// methods. A component type makes a method bindable with BB_SCENE_ACTION(Type, method) in its
// .cpp; the scene then lists {"ref": "Path", "component": "Type"} and "method".
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SceneActions {
public:
    using Invoker = std::function<bool(engine::Component&)>; // false: wrong type

    template <class T>
    static bool add(std::string_view _method, void (T::*_fn)()) {
        return addInvoker(_method, [_fn](engine::Component& c) {
            T* typed = dynamic_cast<T*>(&c);
            if (!typed) {
                return false;
            }
            (typed->*_fn)();
            return true;
        });
    }
    // Calls the named method on the target; false and a warning if the target's type does not
    // offer it.
    static bool invoke(engine::Component& _target, std::string_view _method);
    static bool has(std::string_view _method);

private:
    static bool addInvoker(std::string_view _method, Invoker _invoker);
};

// An ordered list of bound callbacks, stored as two parallel lists in scene data:
// "<name>Targets" (component refs) and "<name>Methods" (method names).
class SceneActionList {
public:
    void add(engine::Component* _target, std::string _method);
    // Calls every entry in order; an entry whose target is gone is skipped.
    void invoke() const;
    // Calls entry i; false when it is missing or its target is gone.
    bool invoke(std::size_t _index) const;
    std::size_t size() const { return m_methods.size(); }
    bool empty() const { return m_methods.empty(); }
    void clear();
    void describe(engine::FieldVisitor& _f, std::string_view _name);

private:
    std::vector<engine::Ref<engine::Component>> m_targets;
    std::vector<std::string> m_methods;
};

#define BB_SCENE_ACTION_CONCAT2(a, b) a##b
#define BB_SCENE_ACTION_CONCAT(a, b) BB_SCENE_ACTION_CONCAT2(a, b)
// In the component's .cpp: BB_SCENE_ACTION(LogoDisplayer, initialize)
#define BB_SCENE_ACTION(Type, method)                                                              \
    namespace {                                                                                    \
    [[maybe_unused]] const bool BB_SCENE_ACTION_CONCAT(bbSceneAction_, __LINE__) =                 \
        ::SceneActions::add<Type>(#method, &Type::method);                                         \
    }
