#pragma once
// Component types by name, so templates and scenes can create them.
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    struct Entry {
        std::string name;
        Factory create = nullptr;
        std::uint8_t hooks = 0;
        std::type_index type = typeid(void);
    };

    template <class T>
    static bool add(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        return add(Entry{std::string(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                         detail::hookBitsOf<T>(), typeid(T)});
    }
    static bool add(Entry entry);
    static const Entry* find(std::string_view name);
    static const Entry* find(const std::type_info& type);
    static std::vector<std::string> names();
};

} // namespace engine

#define BB_REGISTER_COMPONENT_CONCAT2(a, b) a##b
#define BB_REGISTER_COMPONENT_CONCAT(a, b) BB_REGISTER_COMPONENT_CONCAT2(a, b)
// In the component's .cpp: BB_REGISTER_COMPONENT(PhysicsBall)
#define BB_REGISTER_COMPONENT(Type)                                                                \
    namespace {                                                                                    \
    [[maybe_unused]] const bool BB_REGISTER_COMPONENT_CONCAT(bbRegistered_, __LINE__) =            \
        ::engine::ComponentRegistry::add<Type>(#Type);                                             \
    }
