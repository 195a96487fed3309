/*
 * Turns mesh names into meshes and back. load() tries the built-in shapes, then the names nameOf()
 * made up, then the files already read, and at last a JSON file in the meshes folder, whose text
 * fromJson() passes to MeshDocument. build() then appends the raw geometry and the placed, tinted
 * parts to one mesh, and runs a second time at half detail if a part is round. A registry shared
 * by load() and nameOf() links the two directions.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/AssetFolder.h"
#include "engine/render/MeshDocument.h"
#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>

namespace engine {

namespace {
// files owns its meshes, so load() does not read the same file twice; made holds weak pointers, so
// naming a mesh does not keep it alive.
struct Registry {
    std::map<std::string, std::shared_ptr<Mesh>> files;
    std::map<std::string, std::weak_ptr<Mesh>> made;
};
Registry& registry() {
    static Registry r;
    return r;
}

// A list of the wrong length is refused whole, but in one of the right length only the bad entries
// are replaced: [1, "x", 3] with a fallback of ones becomes (1, 1, 3).
template <int N>
glm::vec<N, float> vecOr(const nlohmann::json& j, const char* key, glm::vec<N, float> fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != static_cast<std::size_t>(N)) {
        return fallback;
    }
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        const auto& e = (*it)[static_cast<std::size_t>(i)];
        v[i] = e.is_number() ? e.get<float>() : fallback[i];
    }
    return v;
}

float numOr(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Segments around a round part: a small part looks as round with far fewer. A part may name its
// own ("segments", "sides" for a torus tube); `detail` scales either (the low-detail copy uses
// half).
int roundSteps(const nlohmann::json& part, const char* key, float size, float detail) {
    constexpr int kFewest = 6;
    constexpr int kMost = 32;
    const float given = numOr(part, key, 0.0f);
    // A size of 0.5 wants 8 + 16 = 24 steps, which stay 24 at full detail and become 12 at half.
    const float wanted = given > 0.0f ? given : std::clamp(8.0f + 32.0f * size, 8.0f, static_cast<float>(kMost));
    const int steps = static_cast<int>(std::lround(wanted * detail / 2.0f)) * 2; // even, so halves stay whole
    // A count the part gives itself may exceed 32: 64 stays 64 and halves to 32. The inner max
    // keeps the upper limit from falling below 6, since std::clamp needs its limits in order.
    return std::clamp(steps, kFewest, std::max(kFewest, static_cast<int>(given > 0.0f ? given : kMost)));
}

// Each call builds a new mesh instead of taking the shared one from meshes::primitive(), so
// build() may recolour the result. An unknown shape gives nullptr.
std::shared_ptr<Mesh> shapeOf(const nlohmann::json& part, const std::string& name, float detail) {
    const bool full = detail >= 1.0f; // the coarse copy stays quiet: the full one said it all
    const std::string shape = part.value("shape", std::string());
    const float radius = numOr(part, "radius", 0.5f);
    const glm::vec3 scale = vecOr<3>(part, "scale", glm::vec3(1.0f));
    // The largest stretch counts, so a small shape scaled up still gets enough steps; abs()
    // because a negative scale mirrors.
    const float grow = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const int segments = roundSteps(part, "segments", radius * grow, detail);
    if (shape == "sphere") return meshes::sphere(radius, segments, std::max(4, segments / 2));
    if (shape == "capsule") return meshes::capsule(radius, numOr(part, "height", 2.0f), segments, std::max(2, segments / 3));
    if (shape == "cylinder") return meshes::cylinder(radius, numOr(part, "height", 2.0f), segments);
    if (shape == "cone") return meshes::cone(radius, numOr(part, "height", 1.0f), segments);
    if (shape == "box") return meshes::box(vecOr<3>(part, "size", glm::vec3(1.0f)));
    if (shape == "roundedBox")
        return meshes::roundedBox(vecOr<3>(part, "size", glm::vec3(1.0f)), numOr(part, "radius", 0.15f));
    if (shape == "plane") return meshes::plane(numOr(part, "width", 10.0f), numOr(part, "depth", 10.0f));
    if (shape == "quad") return meshes::quad(numOr(part, "width", 1.0f), numOr(part, "height", 1.0f));
    if (shape == "torus") {
        const float tube = numOr(part, "tube", 0.15f);
        return meshes::torus(radius, tube, segments, roundSteps(part, "sides", tube * grow * 4.0f, detail));
    }
    if (full) {
        log::warning("Mesh " + name + ": unknown shape '" + shape + "' skipped");
    }
    return nullptr;
}

// The position list sets the vertex count, and another list must have as many rows or it is left
// out, so the vertices keep their default values for it. If the positions are not a list, nothing
// is added.
void readRaw(const MeshDocument& doc, Mesh& mesh, const std::string& name) {
    if (!doc.vertices.list) {
        log::warning("Mesh " + name + ": 'vertices' is not a list");
        return;
    }
    const std::size_t count = doc.vertices.rows();
    std::vector<Vertex> vertices(count);
    auto column = [&](const char* key, const MeshColumn& c, auto apply) {
        if (!c.present) {
            return;
        }
        if (!c.list || c.rows() != count) {
            log::warning(std::string("Mesh ") + name + ": '" + key + "' does not match the vertex count, ignored");
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            apply(vertices[i], c.row(i));
        }
    };
    column("vertices", doc.vertices, [](Vertex& v, const float* e) { v.position = {e[0], e[1], e[2]}; });
    const bool hasNormals = doc.normals.present;
    column("normals", doc.normals, [](Vertex& v, const float* e) { v.normal = {e[0], e[1], e[2]}; });
    column("uvs", doc.uvs, [](Vertex& v, const float* e) { v.uv = {e[0], e[1]}; });
    column("colors", doc.colors, [](Vertex& v, const float* e) { v.color = {e[0], e[1], e[2], e[3]}; });

    std::vector<std::vector<std::uint32_t>> submeshes;
    if (doc.hasSubmeshes) {
        submeshes = doc.submeshes;
    }
    Mesh raw(name);
    raw.setGeometry(std::move(vertices), std::move(submeshes));
    if (!hasNormals) {
        // Smooth normals from the faces around each vertex.
        std::vector<Vertex> v = raw.vertices();
        for (auto& x : v) {
            x.normal = glm::vec3(0.0f);
        }
        for (int s = 0; s < raw.submeshCount(); ++s) {
            const auto& idx = raw.indices(s);
            // These lists come from raw, not from doc, whose lists may hold 0xFFFFFFFF; such an
            // index would reach far outside v.
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                // Left at its own length, twice the triangle's area, so large faces count for more
                // in the sum.
                const glm::vec3 n = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                               v[idx[i + 2]].position - v[idx[i]].position);
                v[idx[i]].normal += n;
                v[idx[i + 1]].normal += n;
                v[idx[i + 2]].normal += n;
            }
        }
        for (auto& x : v) {
            x.normal = normalizedSafe(x.normal);
        }
        std::vector<std::vector<std::uint32_t>> subs;
        for (int s = 0; s < raw.submeshCount(); ++s) {
            subs.push_back(raw.indices(s));
        }
        raw.setGeometry(std::move(v), std::move(subs));
    }
    for (int s = 0; s < raw.submeshCount(); ++s) {
        // append() is given one target sub-mesh per call, so each goes over on its own. The full
        // vertex list goes with it, which lets the indices stand as they are.
        Mesh one;
        std::vector<std::vector<std::uint32_t>> only(1, raw.indices(s));
        one.setGeometry(raw.vertices(), std::move(only));
        mesh.append(one, glm::mat4(1.0f), s);
    }
}
} // namespace

namespace {

// Must name the same shapes for which shapeOf() uses the step count; a round shape left out here
// would not bring about a low-detail copy by itself.
bool isRound(const nlohmann::json& part) {
    static const std::array<std::string, 5> round{"sphere", "capsule", "cylinder", "cone", "torus"};
    const std::string shape = part.value("shape", std::string());
    return std::find(round.begin(), round.end(), shape) != round.end();
}

// Geometry from the document: raw lists first, then the parts at the given detail. False when
// there are no round parts to make coarser.
bool build(const MeshDocument& doc, Mesh& mesh, const std::string& name, float detail) {
    if (doc.vertices.present) {
        readRaw(doc, mesh, name);
    }
    bool round = false;
    if (auto parts = doc.rest.find("parts"); parts != doc.rest.end() && parts->is_array()) {
        for (const auto& part : *parts) {
            if (!part.is_object()) {
                continue;
            }
            auto shape = shapeOf(part, name, detail);
            if (!shape) {
                continue;
            }
            round = round || isRound(part);
            const glm::vec3 pos = vecOr<3>(part, "position", glm::vec3(0.0f));
            const glm::vec3 euler = vecOr<3>(part, "rotation", glm::vec3(0.0f));
            const glm::vec3 scale = vecOr<3>(part, "scale", glm::vec3(1.0f));
            // Read from the right: the part is scaled about its own origin, then turned, then
            // moved.
            const glm::mat4 m = glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(fromEulerDegrees(euler)) *
                                glm::scale(glm::mat4(1.0f), scale);
            const Color tint = vecOr<4>(part, "color", Color(1.0f));
            if (tint != Color(1.0f)) {
                // The tint is multiplied into the vertex colours, as the parts end up in one mesh.
                // Only index list 0 is carried over, so a shape must not spread its triangles over
                // several sub-meshes.
                std::vector<Vertex> v = shape->vertices();
                for (auto& x : v) {
                    x.color *= tint;
                }
                shape->setGeometry(std::move(v), {shape->indices(0)});
            }
            const int submesh = static_cast<int>(numOr(part, "submesh", 0.0f));
            // Numbers outside 0 to 7 go to the nearest slot, so 9 lands in 7 and -1 in 0.
            mesh.append(*shape, m, std::clamp(submesh, 0, 7));
        }
    }
    return round;
}

} // namespace

std::shared_ptr<Mesh> MeshLibrary::fromJson(const std::string& text, const std::string& name) {
    const std::optional<MeshDocument> doc = MeshDocument::parse(text);
    if (!doc) {
        log::error("Mesh file is not valid JSON: " + name);
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(name);
    if (build(*doc, *mesh, name, 1.0f)) {
        auto low = std::make_shared<Mesh>(name + " (low)");
        build(*doc, *low, name, 0.5f);
        low->trimCapacity();
        mesh->setLowDetail(std::move(low));
    }
    // The index lists stay for the whole run: none of the room appending left.
    mesh->trimCapacity();
    return mesh;
}

namespace {

std::shared_ptr<Mesh> fromFile(const std::string& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        log::error("Mesh not found: " + name + " (" + file + ")");
        return nullptr;
    }
    // One buffer of the file's size: the big crowd file is read without growing copies.
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to what was really read, so a short read leaves no zero bytes for the
    // parser.
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return MeshLibrary::fromJson(text, name);
}

std::vector<Vertex> verticesFrom(const std::shared_ptr<Mesh>& mesh, bool lowDetail) {
    const Mesh* from = mesh && lowDetail ? mesh->lowDetail().get() : mesh.get();
    return from ? from->vertices() : std::vector<Vertex>();
}

} // namespace

std::shared_ptr<Mesh> MeshLibrary::load(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    if (auto prim = meshes::primitive(name)) {
        return prim;
    }
    Registry& reg = registry();
    if (auto it = reg.made.find(name); it != reg.made.end()) {
        if (auto alive = it->second.lock()) {
            return alive;
        }
        reg.made.erase(it);
        log::error("Mesh " + name + " no longer exists");
        return nullptr;
    }
    if (auto it = reg.files.find(name); it != reg.files.end()) {
        return it->second;
    }
    const std::string file = render::assetPath("meshes/" + name + ".json");
    auto mesh = fromFile(file, name);
    if (mesh) {
        reg.files[name] = mesh;
        // Once drawn, the vertex lists may go; read the file again if anything asks for them.
        mesh->setVertexSource([file, name] { return verticesFrom(fromFile(file, name), false); });
        if (mesh->lowDetail()) {
            mesh->lowDetail()->setVertexSource([file, name] { return verticesFrom(fromFile(file, name), true); });
        }
    }
    return mesh;
}

// The returned name leads load() back to the same mesh while that mesh lives. A null mesh gives an
// empty name, which load() turns back into nullptr.
std::string MeshLibrary::nameOf(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) {
        return {};
    }
    Registry& reg = registry();
    for (const auto& [n, m] : reg.files) {
        if (m == mesh) {
            return n;
        }
    }
    // A mesh may merely be called like a primitive, so the pointer has to match too.
    if (meshes::primitive(mesh->name()) == mesh) {
        return mesh->name();
    }
    // The id makes the name the same at each call for one mesh, e.g. #mesh12. Someone else must
    // keep the mesh alive, or load() logs an error and returns nullptr.
    std::string name = "#mesh" + std::to_string(mesh->id());
    reg.made[name] = mesh;
    return name;
}

} // namespace engine
