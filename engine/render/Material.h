#pragma once
// A material: a shader plus named properties. Materials are shared assets (one "RedTeam" material on
// every red body); MeshRenderer::material(i) hands out a per-renderer copy when one object needs its
// own colour. Well-known names: "_Color" (tint, white), "_MainTex" (texture, white), "_EmissionColor"
// (added light, black), "_Glossiness" (highlight 0..1), "_RimPower" (rim strength 0..1).
#include "engine/render/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {

class Material {
public:
    explicit Material(const Shader& shader = Shader::lit(), std::string name = "Material");

    static std::shared_ptr<Material> create(const Shader& shader, std::string name, Color color = colors::white);
    // Loads "<assets>/materials/<path>.json" once and shares it:
    // { "shader": "<family>/Lit", "_Color": [1,0.2,0.2,1], "_MainTex": "Pitch/Grass", "_Glossiness": 0.3 }
    // A missing or broken file gives a magenta material and an error line.
    static std::shared_ptr<Material> load(const std::string& path);
    // Scene data names materials: a file path for loaded ones; code-made ones get "#mat<n>" here,
    // found by byName() while they live (so cloned renderers share them).
    static std::string referenceName(const std::shared_ptr<Material>& material);
    static std::shared_ptr<Material> byName(const std::string& name);
    // A copy with its own properties, named "<name> (Instance)".
    std::shared_ptr<Material> instance() const;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    const Shader& shader() const { return *m_shader; }
    // Assigns only when different; returns whether it changed.
    bool setShader(const Shader& shader);
    int renderQueue() const { return m_renderQueue >= 0 ? m_renderQueue : m_shader->renderQueue(); }
    void setRenderQueue(int queue) { m_renderQueue = queue; }

    // "_Color" shortcuts.
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }

    void setColor(const std::string& property, Color c);
    void setFloat(const std::string& property, float value);
    void setTexture(const std::string& property, std::shared_ptr<Texture> texture);
    // Unset colours read white ("_EmissionColor" black), floats 0 (or the default), textures nullptr.
    Color getColor(const std::string& property) const;
    float getFloat(const std::string& property, float fallback = 0.0f) const;
    std::shared_ptr<Texture> getTexture(const std::string& property) const;
    bool hasProperty(const std::string& property) const;

    // Bumped on every change; the renderer uses it to skip re-sending unchanged uniforms.
    std::uint64_t version() const { return m_version; }
    // Rises whenever any material changes.
    static std::uint64_t changeCount();

private:
    const Shader* m_shader;
    std::string m_name;
    int m_renderQueue = -1;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
    std::uint64_t m_version = 1;
};

} // namespace engine
