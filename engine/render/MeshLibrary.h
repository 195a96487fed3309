#pragma once
// Meshes by name, so scene and template data can name them: a primitive ("Sphere", "Capsule",
// "Cube", ...), a data file "<assets>/meshes/<name>.json", or a mesh made in code and registered.
//
// Data file format: raw geometry and/or parts built from primitives, e.g.
//   { "parts": [ { "shape": "sphere", "radius": 0.5, "position": [0, 0.5, 0] },
//                { "shape": "torus", "radius": 0.42, "tube": 0.06, "position": [0, 0.8, 0], "submesh": 1 } ],
//     "vertices": [[x,y,z], ...], "normals": [...], "uvs": [[u,v], ...], "colors": [[r,g,b,a], ...],
//     "submeshes": [[0,1,2, ...], [...]] }
// Shapes: sphere(radius), capsule(radius, height), cylinder(radius, height), cone(radius, height),
// box(size), roundedBox(size, radius), plane(width, depth), quad(width, height), torus(radius, tube);
// each part may carry "rotation" (Euler degrees), "scale", "color" and "submesh".
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace engine {

class MeshLibrary {
public:
    // nullptr and an error line when unknown or unreadable.
    static std::shared_ptr<Mesh> load(const std::string& name);
    // Parses the data format above (name is used in messages).
    static std::shared_ptr<Mesh> fromJson(const std::string& text, const std::string& name);
    // Gives a code-made mesh a name that load() finds while the mesh lives ("#mesh<id>"), so
    // cloned renderers keep it. Returns the name (the mesh's own if it is already registered).
    static std::string nameOf(const std::shared_ptr<Mesh>& mesh);
};

} // namespace engine
