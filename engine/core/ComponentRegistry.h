/*
 * Maps names and C++ types to factories that build components. Registration goes through add(),
 * normally from the macro during static initialisation, while ensure() covers types that were
 * never named. Both build their entry in makeEntry(), which needs the complete component type.
 */
#pragma once
// Component types by name, so templates and scenes can create them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
namespace detail {
// Declared ahead because the two headers include each other; the body is known by the time
// makeEntry() is instantiated.
template <class T> constexpr std::uint8_t hookBitsOf(); // Component.h
}

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    struct Entry {
        std::string name;
        Factory create = nullptr;
        std::uint8_t hooks = 0;
        // type_index has no default constructor, so void stands for "no type yet".
        std::type_index type = typeid(void);
    };

    template <class T>
    static bool add(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        return add(makeEntry<T>(std::string(name)));
    }
    static bool add(Entry entry);
    // Makes a type added in code known (under its C++ name) so its objects can be cloned.
    template <class T>
    static void ensure() {
        // A type without a default constructor is left out, since the factory has no arguments to
        // give it.
        if constexpr (std::is_default_constructible_v<T>) {
            // The static makes the lookup run once per type; a type already registered keeps its
            // entry and name.
            static const bool known = [] {
                if (!find(typeid(T))) {
                    addType(makeEntry<T>(cppName(typeid(T))));
                }
                return true;
            }();
            (void)known;
        }
    }
    static const Entry* find(std::string_view name);
    static const Entry* find(const std::type_info& type);
    static std::vector<std::string> names();
    static std::string cppName(const std::type_info& type);

private:
    template <class T>
    static Entry makeEntry(std::string name) {
        // The lambda captures nothing, so it converts to the plain function pointer that Factory
        // is.
        return Entry{std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                     detail::hookBitsOf<T>(), typeid(T)};
    }
    static void addType(Entry entry);
};

} // namespace engine

#include "engine/core/Component.h"

#define BB_REGISTER_COMPONENT_CONCAT2(a, b) a##b
#define BB_REGISTER_COMPONENT_CONCAT(a, b) BB_REGISTER_COMPONENT_CONCAT2(a, b)
// In the component's .cpp: BB_REGISTER_COMPONENT(PhysicsBall)
#define BB_REGISTER_COMPONENT(Type)                                                                \
    namespace {                                                                                    \
    [[maybe_unused]] const bool BB_REGISTER_COMPONENT_CONCAT(bbRegistered_, __LINE__) =            \
        ::engine::ComponentRegistry::add<Type>(#Type);                                             \
    }
