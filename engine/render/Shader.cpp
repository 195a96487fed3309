/*
 * Describes looks as plain data and keeps one fixed list of built-in shaders, made on first use
 * and shared by find, all and shortcuts such as lit. The family prefix is stored once, apart from
 * the shaders, and joined on when a name is asked for. Changing it therefore renames the built-ins
 * at once, while pointers to them stay valid.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"

#include <memory>

namespace engine {

// A negative renderQueue means choose by blend mode; 0 or more is kept as given.
Shader::Shader(std::string look, Lighting lighting, BlendMode blend, bool doubleSided, int renderQueue)
    : m_look(std::move(look)), m_lighting(lighting), m_blend(blend), m_doubleSided(doubleSided),
      m_renderQueue(renderQueue >= 0 ? renderQueue : (blend == BlendMode::Opaque ? 2000 : 3000)) {}

namespace {
std::string& familyName() {
    static std::string family;
    return family;
}

// The order is part of the contract: lit, unlit, alphaBlended and additive take entries 0, 2, 4
// and 6, so an insertion before them would shift what they return.
const std::vector<std::unique_ptr<Shader>>& builtins() {
    static const std::vector<std::unique_ptr<Shader>> list = [] {
        std::vector<std::unique_ptr<Shader>> v;
        v.push_back(std::make_unique<Shader>("Lit", Lighting::Lit, BlendMode::Opaque));
        v.push_back(std::make_unique<Shader>("LitSimple", Lighting::LitSimple, BlendMode::Opaque));
        v.push_back(std::make_unique<Shader>("Unlit", Lighting::Unlit, BlendMode::Opaque));
        v.push_back(std::make_unique<Shader>("UnlitDoubleSided", Lighting::Unlit, BlendMode::Opaque, true));
        v.push_back(std::make_unique<Shader>("Transparent", Lighting::Unlit, BlendMode::Transparent, true));
        v.push_back(std::make_unique<Shader>("LitTransparent", Lighting::Lit, BlendMode::Transparent));
        v.push_back(std::make_unique<Shader>("Additive", Lighting::Unlit, BlendMode::Additive, true));
        return v;
    }();
    return list;
}
} // namespace

// Matches the full name under the present family: with family "Game", "Game/Lit" is found but
// plain "Lit" is not.
const Shader* Shader::find(const std::string& name) {
    for (const auto& s : builtins()) {
        if (s->name() == name) {
            return s.get();
        }
    }
    log::error("Shader not found: " + name);
    return nullptr;
}

std::string Shader::name() const { return familyName().empty() ? m_look : familyName() + "/" + m_look; }

void Shader::setFamily(std::string _family) { familyName() = std::move(_family); }
const std::string& Shader::family() { return familyName(); }

const Shader& Shader::lit() { return *builtins()[0]; }
const Shader& Shader::unlit() { return *builtins()[2]; }
const Shader& Shader::alphaBlended() { return *builtins()[4]; }
const Shader& Shader::additive() { return *builtins()[6]; }

const std::vector<const Shader*>& Shader::all() {
    static const std::vector<const Shader*> list = [] {
        std::vector<const Shader*> v;
        for (const auto& s : builtins()) {
            v.push_back(s.get());
        }
        return v;
    }();
    return list;
}

} // namespace engine
