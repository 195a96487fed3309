/*
 * Keeps a mesh name and material names as the lasting state and turns them into shared pointers
 * when a getter needs them. Setting a mesh name or describing the component marks it dirty; the
 * next resolve() reloads what differs from the names last resolved. Setters that take pointers
 * store the matching name as well, so both views agree. Enabled instances sit in one static list
 * of raw pointers, kept by the enable and disable hooks and the destructor.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshLibrary.h"

#include <algorithm>

namespace engine {

BB_REGISTER_COMPONENT(MeshRenderer)

namespace {
std::vector<MeshRenderer*>& registry() {
    static std::vector<MeshRenderer*> list;
    return list;
}
} // namespace

MeshRenderer::MeshRenderer() = default;

// Erases again in case onDisable() did not run, since the list does not own its entries and would
// keep a dangling pointer.
MeshRenderer::~MeshRenderer() { std::erase(registry(), this); }

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return registry(); }

void MeshRenderer::onEnable() {
    auto& list = registry();
    // A second enable must not add a second entry, or whoever walks the list would meet this
    // renderer twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.push_back(this);
    }
}

void MeshRenderer::onDisable() { std::erase(registry(), this); }

void MeshRenderer::resolve() const {
    if (!m_dirty) {
        return;
    }
    m_dirty = false;
    if (m_meshName != m_resolvedMeshName) {
        // Recorded even when load() returns null, so an unknown name is tried once and not again
        // until the name changes.
        m_resolvedMeshName = m_meshName;
        m_mesh = MeshLibrary::load(m_meshName);
    }
    resolveMaterials();
}

// Compares names slot by slot and ignores m_dirty. Going from [A, B] to [A, C, D] keeps the
// pointer in slot 0 and looks up slots 1 and 2.
void MeshRenderer::resolveMaterials() const {
    if (m_materialNames != m_resolvedMaterialNames) {
        m_materials.resize(m_materialNames.size());
        for (std::size_t i = 0; i < m_materialNames.size(); ++i) {
            if (i >= m_resolvedMaterialNames.size() || m_resolvedMaterialNames[i] != m_materialNames[i]) {
                m_materials[i] = Material::byName(m_materialNames[i]);
            }
        }
        m_resolvedMaterialNames = m_materialNames;
    }
}

const std::shared_ptr<Mesh>& MeshRenderer::mesh() const {
    resolve();
    return m_mesh;
}

void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
    m_meshName = MeshLibrary::nameOf(mesh);
    // Matching names stop a later resolve() from loading over the pointer given here.
    m_resolvedMeshName = m_meshName;
    m_mesh = std::move(mesh);
}

void MeshRenderer::setMesh(const std::string& name) {
    m_meshName = name;
    m_dirty = true;
}

int MeshRenderer::materialCount() const { return static_cast<int>(m_materialNames.size()); }

std::shared_ptr<Material> MeshRenderer::sharedMaterial(int slot) const {
    resolveMaterials(); // the mesh waits for the first draw
    if (slot < 0 || slot >= static_cast<int>(m_materials.size())) {
        return nullptr;
    }
    return m_materials[static_cast<std::size_t>(slot)];
}

void MeshRenderer::setSharedMaterial(int slot, std::shared_ptr<Material> material) {
    if (slot < 0) {
        return;
    }
    // Brings the three lists to equal length first, so index i is valid in each of them below.
    resolveMaterials(); // the mesh waits for the first draw
    const auto i = static_cast<std::size_t>(slot);
    if (i >= m_materialNames.size()) {
        m_materialNames.resize(i + 1);
        m_resolvedMaterialNames.resize(i + 1);
        m_materials.resize(i + 1);
    }
    m_materialNames[i] = Material::referenceName(material);
    m_resolvedMaterialNames[i] = m_materialNames[i];
    m_materials[i] = std::move(material);
    if (i < m_ownCopy.size()) {
        m_ownCopy[i] = false;
    }
}

std::vector<std::shared_ptr<Material>> MeshRenderer::sharedMaterials() const {
    resolve();
    return m_materials;
}

// Clearing first drops surplus slots: three materials replaced by one leave materialCount() at 1.
void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materialNames.clear();
    m_resolvedMaterialNames.clear();
    m_materials.clear();
    m_ownCopy.clear();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        setSharedMaterial(static_cast<int>(i), std::move(materials[i]));
    }
}

Material* MeshRenderer::material(int slot) {
    auto shared = sharedMaterial(slot);
    if (!shared) {
        return nullptr;
    }
    const auto i = static_cast<std::size_t>(slot);
    if (m_ownCopy.size() <= i) {
        m_ownCopy.resize(i + 1, false);
    }
    if (!m_ownCopy[i]) {
        setSharedMaterial(slot, shared->instance());
        // Must follow setSharedMaterial(), which resets this flag for the slot.
        m_ownCopy[i] = true;
    }
    return m_materials[i].get();
}

Bounds MeshRenderer::bounds() const {
    // Goes through mesh(), so asking for bounds can trigger the load.
    const auto& m = mesh();
    if (!m) {
        return {transform().position(), glm::vec3(0.0f)};
    }
    return m->bounds().transformed(transform().localToWorld());
}

void MeshRenderer::describe(FieldVisitor& f) {
    // Names only, so templates and clones refer to the same assets; the mesh is read on first
    // draw, so a run that draws nothing never parses it.
    m_dirty = true; // a loader may write the names
    f.field("mesh", m_meshName);
    f.field("materials", m_materialNames);
    f.field("castShadows", castShadows);
    f.field("receiveShadows", receiveShadows);
    if (m_meshName.starts_with('#')) {
        resolve(); // a mesh made in code is found by name only while its first owner holds it
    }
}

} // namespace engine
