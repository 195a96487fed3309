#pragma once
// Low graphics quality swaps chosen materials to cheaper shaders and high quality swaps them
// back. The lists come with the start-up resource "ShaderSetup":
//   { "type": "SetShaders", "replacements": [ { "original": "Bumpball/Lit",
//     "replacement": "Bumpball/LitSimple", "m_materials": ["Pitch/Stands", ...] } ] }
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Shader;
} // namespace engine

struct ShaderReplacement {
    const engine::Shader* original = nullptr;
    const engine::Shader* replacement = nullptr;
    std::vector<std::shared_ptr<engine::Material>> m_materials;
};

class SetShaders : public engine::Component {
public:
    static constexpr const char* RESOURCE_PATH = "ShaderSetup";

    // As authored; read into the replacements when the component wakes.
    nlohmann::json replacements = nlohmann::json::array();

    // Start-up: makes the set-up object from its resource.
    static void Initialize();

    // Every listed material gets the replacement shader when _low, else its original one.
    void setAll(bool _low);
    const std::vector<ShaderReplacement>& resolved() const { return m_replacements; }

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "SetShaders"; }

private:
    void resolve();

    std::vector<ShaderReplacement> m_replacements;
};
