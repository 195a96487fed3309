#pragma once
// A mesh data file read in one pass. The raw geometry lists ("vertices", "normals", "uvs",
// "colors", "submeshes") go straight into flat arrays while the text is parsed, so a big file
// never stands in memory as a JSON tree; every other key (the parts) is small and stays JSON.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// One per-vertex list, `width` floats a row. A row that is not a list of at least `width`
// entries holds `fallback`; a non-number entry reads as 0.
struct MeshColumn {
    MeshColumn(int width, std::vector<float> fallback) : width(width), fallback(std::move(fallback)) {}

    std::size_t rows() const { return values.size() / static_cast<std::size_t>(width); }
    const float* row(std::size_t i) const { return values.data() + i * static_cast<std::size_t>(width); }

    int width;
    std::vector<float> fallback;
    bool present = false; // the key is in the file
    bool list = false;    // and its value is a list
    std::vector<float> values;
};

struct MeshDocument {
    MeshColumn vertices{3, {0.0f, 0.0f, 0.0f}};
    MeshColumn normals{3, {0.0f, 1.0f, 0.0f}};
    MeshColumn uvs{2, {0.0f, 0.0f}};
    MeshColumn colors{4, {1.0f, 1.0f, 1.0f, 1.0f}};
    // Each entry of "submeshes"; an index that is not a whole non-negative number reads as
    // 0xFFFFFFFF (out of range, so the mesh drops its triangle), an entry that is not a list is empty.
    bool hasSubmeshes = false; // "submeshes" is a list
    std::vector<std::vector<std::uint32_t>> submeshes;
    nlohmann::json rest = nlohmann::json::object(); // every other key

    // Nothing when the text is not JSON or its top level is not an object.
    static std::optional<MeshDocument> parse(std::string_view text);
};

} // namespace engine
