#pragma once
// Draws a mesh with one material per sub-mesh (slot 0, slot 1, ...). Materials are shared assets:
// setSharedMaterial() puts one in a slot; material(slot) gives this renderer its own copy the first
// time it is asked (later calls return the same copy), for per-object colours.
//
// Scene data: { "type": "MeshRenderer", "mesh": "Sphere", "materials": ["Characters/Red", "Characters/Band"] }
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class MeshRenderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    MeshRenderer();
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& mesh() const;
    void setMesh(std::shared_ptr<Mesh> mesh);
    // By MeshLibrary name: a primitive ("Sphere") or a data file.
    void setMesh(const std::string& name);

    int materialCount() const;
    std::shared_ptr<Material> sharedMaterial(int slot = 0) const;
    void setSharedMaterial(int slot, std::shared_ptr<Material> material); // grows the list as needed
    void setSharedMaterial(std::shared_ptr<Material> material) { setSharedMaterial(0, std::move(material)); }
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of slot `slot`; nullptr if the slot is empty.
    Material* material(int slot = 0);

    // The mesh's box in world space (position only when there is no mesh).
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
    void describe(FieldVisitor& f) override;

    // Renderers of live, active objects that are enabled; the renderer walks these.
    static const std::vector<MeshRenderer*>& enabledRenderers();

private:
    void resolve() const;
    void resolveMaterials() const;

    // Names are what scene data and cloning see; the pointers follow them lazily.
    std::string m_meshName;
    std::vector<std::string> m_materialNames;
    mutable bool m_dirty = false; // names changed since the pointers were resolved
    mutable std::string m_resolvedMeshName;
    mutable std::vector<std::string> m_resolvedMaterialNames;
    mutable std::shared_ptr<Mesh> m_mesh;
    mutable std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_ownCopy;
};

} // namespace engine
