#pragma once
// Methods without arguments that scenes may bind to taps by name ("UI_toggle" on an OptionToggle).
// A component type registers each such method once, in its .cpp:
//     BB_REGISTER_UI_METHOD(OptionToggle, UI_toggle)
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

class UiMethods {
public:
    template <class T>
    static bool add(std::string_view method, void (T::*fn)()) {
        return addEntry(std::string(method), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                        [fn](Component& c) { (dynamic_cast<T&>(c).*fn)(); });
    }
    static bool has(Component& target, std::string_view method);
    // Calls the method; false (and a warning once per type and name) when it has none such.
    static bool invoke(Component& target, std::string_view method);
    // Sees every call before it is made; returning false keeps the call from happening. One at
    // a time; an empty one for none.
    using Watcher = std::function<bool(Component& target, std::string_view method)>;
    static void setWatcher(Watcher watcher);

private:
    static bool addEntry(std::string method, std::function<bool(Component&)> matches,
                         std::function<void(Component&)> call);
};

} // namespace engine

#define BB_UI_METHOD_CONCAT2(a, b) a##b
#define BB_UI_METHOD_CONCAT(a, b) BB_UI_METHOD_CONCAT2(a, b)
#define BB_REGISTER_UI_METHOD(Type, method)                                                        \
    namespace {                                                                                    \
    [[maybe_unused]] const bool BB_UI_METHOD_CONCAT(bbUiMethod_, __LINE__) =                       \
        ::engine::UiMethods::add<Type>(#method, &Type::method);                                    \
    }
