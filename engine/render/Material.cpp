/*
 * Stores shader properties by name, reads materials from JSON and turns materials into names and
 * back. The property setters raise both the material's own version and a global change count. Two
 * tables serve the names: materials loaded from files are held strongly and shared by path, while
 * those made in code are held weakly under generated names. referenceName and byName use both
 * tables, so a name taken from a living material leads back to that same object.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFolder.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {

namespace {
// Creating an instance or constructing a material leaves this alone; the count moves when a setter
// records a change.
std::uint64_t g_materialChanges = 0;
} // namespace


// Keeps a pointer to the shader, not a copy, so the shader must outlive the material.
Material::Material(const Shader& shader, std::string name) : m_shader(&shader), m_name(std::move(name)) {}

std::shared_ptr<Material> Material::create(const Shader& shader, std::string name, Color color) {
    auto m = std::make_shared<Material>(shader, std::move(name));
    m->setColor(color);
    return m;
}

namespace {
// Accepts three or four numbers, or "#" with six characters read as hex. Alpha stays 1 when only
// three numbers are given, so [1, 0.2, 0.2] becomes (1, 0.2, 0.2, 1). Anything else gives nullopt,
// which lets the caller try the value as something different.
std::optional<Color> parseColor(const nlohmann::json& v) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c(1.0f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                return std::nullopt;
            }
            c[static_cast<int>(i)] = v[i].get<float>();
        }
        return c;
    }
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.size() == 7 && s[0] == '#') {
            try {
                return colors::fromHex(static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16)));
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

std::shared_ptr<Material> readMaterial(const std::string& path) {
    const std::string file = render::assetPath("materials/" + path + ".json");
    std::ifstream in(file);
    if (!in) {
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::error("Material file is not valid JSON: " + file);
        return nullptr;
    }
    // An absent or unknown shader name leaves the lit shader in place.
    const Shader* shader = &Shader::lit();
    if (auto it = doc.find("shader"); it != doc.end() && it->is_string()) {
        if (const Shader* s = Shader::find(it->get<std::string>())) {
            shader = s;
        }
    }
    auto mat = std::make_shared<Material>(*shader, path);
    for (const auto& [key, value] : doc.items()) {
        // Properties are the keys that start with an underscore. Of the others only "queue"
        // matters here, since "shader" was handled above.
        if (key.empty() || key[0] != '_') {
            if (key == "queue" && value.is_number_integer()) {
                mat->setRenderQueue(value.get<int>());
            }
            continue;
        }
        if (value.is_number()) {
            mat->setFloat(key, value.get<float>());
        } else if (auto c = parseColor(value)) {
            mat->setColor(key, *c);
        } else if (value.is_string()) {
            if (auto tex = Texture::load(value.get<std::string>())) {
                mat->setTexture(key, tex);
            }
        } else {
            log::warning("Material " + path + ": property " + key + " has a value of unknown kind");
        }
    }
    return mat;
}
} // namespace

namespace {
// Strong pointers: a loaded material stays alive even when no renderer uses it.
std::map<std::string, std::shared_ptr<Material>>& loadedMaterials() {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}
// Weak pointers: giving a material a name does not keep it alive.
std::map<std::string, std::weak_ptr<Material>>& madeMaterials() {
    static std::map<std::string, std::weak_ptr<Material>> made;
    return made;
}
// Numbers are not reused, so the name of a destroyed material cannot come to mean a newer one.
std::uint64_t nextMaterialNumber() {
    static std::uint64_t n = 0;
    return ++n;
}
} // namespace

// Looks through the loaded materials first, then the ones already named, so asking twice gives the
// same name. A null material gives an empty string, which byName turns back into nullptr.
std::string Material::referenceName(const std::shared_ptr<Material>& material) {
    if (!material) {
        return {};
    }
    for (const auto& [name, m] : loadedMaterials()) {
        if (m == material) {
            return name;
        }
    }
    for (const auto& [name, m] : madeMaterials()) {
        if (m.lock() == material) {
            return name;
        }
    }
    // Dead entries are cleared only when a new name is about to be added, which keeps the table
    // from growing with materials long gone.
    std::erase_if(madeMaterials(), [](const auto& kv) { return kv.second.expired(); });
    std::string name = "#mat" + std::to_string(nextMaterialNumber());
    madeMaterials()[name] = material;
    return name;
}

std::shared_ptr<Material> Material::byName(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    if (name[0] == '#') {
        auto it = madeMaterials().find(name);
        auto alive = it != madeMaterials().end() ? it->second.lock() : nullptr;
        if (!alive) {
            log::error("Material " + name + " no longer exists");
        }
        return alive;
    }
    return load(name);
}

std::shared_ptr<Material> Material::load(const std::string& path) {
    auto& cache = loadedMaterials();
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    auto mat = readMaterial(path);
    if (!mat) {
        log::error("Material not found: " + path);
        mat = create(Shader::unlit(), path, Color(1.0f, 0.0f, 1.0f, 1.0f));
    }
    cache[path] = mat;
    return mat;
}

std::uint64_t Material::changeCount() { return g_materialChanges; }

// Property values are copied but textures stay shared through their pointers. The version starts
// over at 1, and setters on the copy do not touch the original.
std::shared_ptr<Material> Material::instance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->m_name = m_name + " (Instance)";
    copy->m_version = 1;
    return copy;
}

bool Material::setShader(const Shader& shader) {
    if (m_shader == &shader) {
        return false;
    }
    m_shader = &shader;
    ++m_version;
    ++g_materialChanges;
    return true;
}

// Counts as a change even when the value is the same as before; only setShader compares first.
void Material::setColor(const std::string& property, Color c) {
    m_colors[property] = c;
    ++m_version;
    ++g_materialChanges;
}

void Material::setFloat(const std::string& property, float value) {
    m_floats[property] = value;
    ++m_version;
    ++g_materialChanges;
}

void Material::setTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    m_textures[property] = std::move(texture);
    ++m_version;
    ++g_materialChanges;
}

Color Material::getColor(const std::string& property) const {
    if (auto it = m_colors.find(property); it != m_colors.end()) {
        return it->second;
    }
    return property == "_EmissionColor" ? colors::clear : colors::white;
}

float Material::getFloat(const std::string& property, float fallback) const {
    if (auto it = m_floats.find(property); it != m_floats.end()) {
        return it->second;
    }
    return fallback;
}

std::shared_ptr<Texture> Material::getTexture(const std::string& property) const {
    if (auto it = m_textures.find(property); it != m_textures.end()) {
        return it->second;
    }
    return nullptr;
}

// Tells a property that was set from one that merely reads as its default.
bool Material::hasProperty(const std::string& property) const {
    return m_colors.count(property) > 0 || m_floats.count(property) > 0 || m_textures.count(property) > 0;
}

} // namespace engine
