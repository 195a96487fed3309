#pragma once
// Component fields to and from JSON through describe(): used by templates, scenes and cloning.
#include "engine/core/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

// How references are written and found again.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // JSON naming the target (null for none).
    virtual nlohmann::json name(GameObject* object, Component* component) = 0;
    // Finds the target of a JSON reference; false if it names nothing that exists.
    virtual bool resolve(const nlohmann::json& ref, GameObject*& object, Component*& component) = 0;
};

// Reads fields from a JSON object; problems are logged (with `context`) and the field keeps its value.
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& object, RefResolver* resolver, std::string context);

    using FieldVisitor::field;
    void field(std::string_view name, bool& value) override;
    void field(std::string_view name, int& value) override;
    void field(std::string_view name, float& value) override;
    void field(std::string_view name, double& value) override;
    void field(std::string_view name, std::string& value) override;
    void field(std::string_view name, glm::vec2& value) override;
    void field(std::string_view name, glm::vec3& value) override;
    void field(std::string_view name, glm::vec4& value) override;
    void field(std::string_view name, glm::quat& value) override;
    void field(std::string_view name, nlohmann::json& value) override;
    void refField(std::string_view name, RefField& ref) override;
    void listField(std::string_view name, ListField& list) override;

    // Keys of the object that no field asked for (except those listed as known).
    std::vector<std::string> unusedKeys(const std::vector<std::string>& known) const;

private:
    struct Element {};
    JsonFieldReader(Element, const nlohmann::json& value, RefResolver* resolver, const std::string& context);
    const nlohmann::json* lookup(std::string_view name);
    void complain(std::string_view name, std::string_view expected) const;

    const nlohmann::json* m_object = nullptr;
    const nlohmann::json* m_single = nullptr; // element mode: every field reads this value
    RefResolver* m_resolver;
    std::string m_context;
    std::vector<std::string> m_visited;
};

// Writes fields into a JSON object.
class JsonFieldWriter : public FieldVisitor {
public:
    JsonFieldWriter(nlohmann::json& object, RefResolver* resolver);

    using FieldVisitor::field;
    void field(std::string_view name, bool& value) override;
    void field(std::string_view name, int& value) override;
    void field(std::string_view name, float& value) override;
    void field(std::string_view name, double& value) override;
    void field(std::string_view name, std::string& value) override;
    void field(std::string_view name, glm::vec2& value) override;
    void field(std::string_view name, glm::vec3& value) override;
    void field(std::string_view name, glm::vec4& value) override;
    void field(std::string_view name, glm::quat& value) override;
    void field(std::string_view name, nlohmann::json& value) override;
    void refField(std::string_view name, RefField& ref) override;
    void listField(std::string_view name, ListField& list) override;

private:
    nlohmann::json& slot(std::string_view name);
    struct Element {};
    JsonFieldWriter(Element, nlohmann::json& value, RefResolver* resolver);

    nlohmann::json* m_object;
    bool m_single = false;
    RefResolver* m_resolver;
};

namespace jsonio {
// Value conversions shared with the object loader; false leaves `out` unchanged.
bool read(const nlohmann::json& j, glm::vec2& out);
bool read(const nlohmann::json& j, glm::vec3& out);
bool read(const nlohmann::json& j, glm::vec4& out); // [r, g, b] gets alpha 1
// {"quat": [w, x, y, z]} or euler degrees [x, y, z].
bool read(const nlohmann::json& j, glm::quat& out);
nlohmann::json write(const glm::vec2& v);
nlohmann::json write(const glm::vec3& v);
nlohmann::json write(const glm::vec4& v);
nlohmann::json write(const glm::quat& q);
} // namespace jsonio

} // namespace engine
