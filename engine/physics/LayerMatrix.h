#pragma once
// Which object layers collide with which. Every pair collides unless told otherwise.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerMatrix();

    bool collides(int a, int b) const;
    void setCollides(int a, int b, bool collide);
    // Bit i set: layer `layer` collides with layer i.
    std::uint32_t mask(int layer) const;

    // Layer names from the data file ("Ball" -> 9); -1 if unknown.
    int layerByName(std::string_view name) const;
    const std::map<std::string, int, std::less<>>& names() const { return m_names; }

    // Reads a layer file:
    //   { "layers": { "Ground": 8, "Ball": 9 },
    //     "ignore": [ ["Ground", "Ground"], [9, 12] ] }
    // Unknown names and numbers outside 0..31 are logged and skipped; a file that cannot be read
    // or parsed is logged and leaves every pair colliding.
    static LayerMatrix fromJsonText(std::string_view text, std::string_view origin);
    static LayerMatrix fromFile(const std::string& path);

    // Bumps on every change, so the world knows when to refilter its pairs.
    std::uint64_t version() const { return m_version; }

private:
    std::array<std::uint32_t, kLayerCount> m_masks{};
    std::map<std::string, int, std::less<>> m_names;
    std::uint64_t m_version = 0;
};

} // namespace engine
