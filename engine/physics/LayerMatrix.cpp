/*
 * Keeps a symmetric table of colliding layers as one bit mask per layer and can fill it from JSON.
 * Loading starts with every pair colliding, reads the names first because the ignore pairs may
 * refer to them, then clears the bits of each valid pair through setCollides. Bad entries are
 * logged and skipped one by one, so the rest of the file still counts.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool validLayer(int layer) { return layer >= 0 && layer < LayerMatrix::kLayerCount; }

} // namespace

LayerMatrix::LayerMatrix() { m_masks.fill(0xFFFFFFFFu); }

bool LayerMatrix::collides(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) {
        return false;
    }
    // For a = 8 and b = 9 this reads bit 9 of mask 8. setCollides writes both directions, so
    // swapping a and b gives the same answer.
    return (m_masks[static_cast<std::size_t>(a)] >> b) & 1u;
}

void LayerMatrix::setCollides(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        log::warning("LayerMatrix: layer out of range 0..31: " + std::to_string(a) + ", " + std::to_string(b));
        return;
    }
    const auto set = [collide](std::uint32_t& m, int bit) {
        if (collide) {
            m |= (1u << bit);
        } else {
            m &= ~(1u << bit);
        }
    };
    set(m_masks[static_cast<std::size_t>(a)], b);
    set(m_masks[static_cast<std::size_t>(b)], a);
    // Counts even if the bits already had the wanted value, so a new version means a valid call
    // was made, not that a pair differs.
    ++m_version;
}

std::uint32_t LayerMatrix::mask(int layer) const {
    return validLayer(layer) ? m_masks[static_cast<std::size_t>(layer)] : 0u;
}

int LayerMatrix::layerByName(std::string_view name) const {
    const auto it = m_names.find(name);
    return it == m_names.end() ? -1 : it->second;
}

LayerMatrix LayerMatrix::fromJsonText(std::string_view text, std::string_view origin) {
    LayerMatrix matrix;
    const std::string where(origin);
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::error("LayerMatrix: " + where + " is not a JSON object; every layer collides");
        return matrix;
    }
    if (const auto it = doc.find("layers"); it != doc.end() && it->is_object()) {
        for (const auto& [name, value] : it->items()) {
            if (value.is_number_integer() && validLayer(value.get<int>())) {
                matrix.m_names[name] = value.get<int>();
            } else {
                log::warning("LayerMatrix: " + where + ": layer \"" + name + "\" needs a number 0..31");
            }
        }
    }
    const auto resolve = [&](const nlohmann::json& v) -> int {
        if (v.is_number_integer() && validLayer(v.get<int>())) {
            return v.get<int>();
        }
        if (v.is_string()) {
            const int byName = matrix.layerByName(v.get<std::string>());
            if (byName >= 0) {
                return byName;
            }
        }
        log::warning("LayerMatrix: " + where + ": unknown layer " + v.dump());
        return -1;
    };
    if (const auto it = doc.find("ignore"); it != doc.end()) {
        if (!it->is_array()) {
            log::warning("LayerMatrix: " + where + ": \"ignore\" must be a list of pairs");
        } else {
            for (const auto& pair : *it) {
                if (!pair.is_array() || pair.size() != 2) {
                    log::warning("LayerMatrix: " + where + ": ignore entry is not a pair: " + pair.dump());
                    continue;
                }
                // Both sides are resolved before either is tested, so a pair of two unknown layers
                // logs both.
                const int a = resolve(pair[0]);
                const int b = resolve(pair[1]);
                if (a >= 0 && b >= 0) {
                    matrix.setCollides(a, b, false);
                }
            }
        }
    }
    return matrix;
}

LayerMatrix LayerMatrix::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::warning("LayerMatrix: cannot read " + path + "; every layer collides");
        return LayerMatrix{};
    }
    std::ostringstream text;
    // An empty file arrives as empty text, which the parser rejects and the error there reports.
    text << in.rdbuf();
    return fromJsonText(text.str(), path);
}

} // namespace engine
