#pragma once
// Walks a component's persistent fields: templates load through it, cloning copies through it,
// and a tuning screen can list through it.
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Component;

// A Ref<T> seen without its T, so visitors can read and assign it.
struct RefField {
    void* ref = nullptr;
    bool toComponent = false; // Ref<SomeComponent> rather than Ref<GameObject>
    GameObject* (*object)(const void* ref) = nullptr;       // the target object (a component's owner)
    Component* (*component)(const void* ref) = nullptr;     // component refs only
    bool (*assignObject)(void* ref, GameObject* target) = nullptr;   // false if T does not fit
    bool (*assignComponent)(void* ref, Component* target) = nullptr; // false if T does not fit
    // For component refs: finds the first component of type T on an object.
    Component* (*findOn)(GameObject* owner) = nullptr;
};

// A std::vector<X> seen without its X; element(i, v, name) visits element i as field `name`.
struct ListField {
    void* list = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t n) = nullptr;
    void (*element)(void* list, std::size_t i, class FieldVisitor& visitor, std::string_view name) = nullptr;
};

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> RefField makeRefField(Ref<T>& ref);
} // namespace detail

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, double& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, glm::vec2& value) = 0;
    virtual void field(std::string_view name, glm::vec3& value) = 0;
    virtual void field(std::string_view name, glm::vec4& value) = 0;
    virtual void field(std::string_view name, glm::quat& value) = 0;
    // Free-form data (curves, tables) kept as JSON by the component itself.
    virtual void field(std::string_view name, nlohmann::json& value) = 0;
    virtual void refField(std::string_view name, RefField& ref) = 0;
    virtual void listField(std::string_view name, ListField& list) = 0;

    // Enumerations travel as their integer value.
    template <class E>
        requires std::is_enum_v<E>
    void field(std::string_view name, E& value) {
        int asInt = static_cast<int>(value);
        field(name, asInt);
        value = static_cast<E>(asInt);
    }

    template <class T>
    void field(std::string_view name, Ref<T>& ref) {
        RefField access = detail::makeRefField(ref);
        refField(name, access);
    }

    template <class T>
    void field(std::string_view name, std::vector<T>& values) {
        static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no element references");
        ListField access;
        access.list = &values;
        access.size = [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); };
        access.resize = [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); };
        access.element = [](void* l, std::size_t i, FieldVisitor& v, std::string_view n) {
            v.field(n, (*static_cast<std::vector<T>*>(l))[i]);
        };
        listField(name, access);
    }
};

} // namespace engine
