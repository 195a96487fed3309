/*
 * Switches listed materials between two shaders as the graphics quality changes. A start-up step
 * creates the component from its resource; on waking it outlives scene loads, turns the authored
 * names into shaders and loaded materials, subscribes to quality changes and applies the current
 * quality. resolve() has to run before setAll(), which walks only the resolved list.
 */
#include "presentation/SetShaders.h"

#include "app/StartupPlaceholders.h"
#include "persistence/GameQuality.h"
#include "util/ResourcesHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

BB_REGISTER_COMPONENT(SetShaders)

namespace {
// Gives null after logging when the key is missing or isn't a string. resolve() then drops that
// record and goes on with the next.
const engine::Shader* shaderNamed(const nlohmann::json& _record, const char* _key) {
    if (!_record.contains(_key) || !_record[_key].is_string()) {
        engine::log::error(std::string("ShaderSetup: a replacement has no ") + _key + " shader name");
        return nullptr;
    }
    return engine::Shader::find(_record[_key].get<std::string>());
}
} // namespace

void SetShaders::Initialize() {
    if (!ResourcesHelper::InstantiateGetComponent<SetShaders>(RESOURCE_PATH)) {
        engine::log::error("ShaderSetup: no SetShaders in the resource \"ShaderSetup\"; low quality keeps every shader");
    }
}

void SetShaders::setAll(bool _low) {
    for (const ShaderReplacement& r : m_replacements) {
        const engine::Shader* wanted = _low ? r.replacement : r.original;
        for (const auto& material : r.m_materials) {
            material->setShader(*wanted); // leaves a material already on it untouched
        }
    }
}

void SetShaders::resolve() {
    // Cleared first, so resolving again replaces the list instead of doubling it.
    m_replacements.clear();
    if (!replacements.is_array()) {
        engine::log::error("ShaderSetup: replacements is not a list");
        return;
    }
    for (const nlohmann::json& record : replacements) {
        ShaderReplacement r;
        r.original = shaderNamed(record, "original");
        r.replacement = shaderNamed(record, "replacement");
        // Both shaders are required, since without either one a material could be switched in only
        // one direction.
        if (!r.original || !r.replacement) {
            continue;
        }
        // A record without a material list is still kept, but changes nothing. Entries that aren't
        // strings are passed over.
        if (record.contains("m_materials") && record["m_materials"].is_array()) {
            for (const nlohmann::json& path : record["m_materials"]) {
                if (path.is_string()) {
                    r.m_materials.push_back(engine::Material::load(path.get<std::string>()));
                }
            }
        }
        m_replacements.push_back(std::move(r));
    }
}

void SetShaders::awake() {
    gameObject().markDontDestroyOnLoad();
    resolve();
    GameQuality::gameQualityChanged.add(this, &SetShaders::setAll);
    // The event only brings later changes, so the present quality is applied by hand.
    setAll(GameQuality::isUsingLowQuality());
}

void SetShaders::onDestroy() {
    GameQuality::gameQualityChanged.remove(this, &SetShaders::setAll);
}

void SetShaders::describe(engine::FieldVisitor& f) {
    f.field("replacements", replacements);
}

// Constructed during static initialisation, this ties Initialize() to the shader step of start-up.
const startup::Provided shaderSetupAtStartUp{startup::Step::shaderSetup, &SetShaders::Initialize};
