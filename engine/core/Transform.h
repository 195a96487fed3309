#pragma once
// Placement of a scene object: local position/rotation/scale under an optional parent.
// x right, y up, z forward; a positive turn about +y is clockwise seen from above.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Engine;
namespace detail {
class TreeBuilder;
}

class Transform {
public:
    explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_gameObject; }

    const glm::vec3& localPosition() const { return m_localPosition; }
    void setLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return m_localRotation; }
    void setLocalRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return m_localScale; }
    void setLocalScale(const glm::vec3& s);
    // Euler angles in degrees (applied z, then x, then y).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring skew from rotated parents.
    glm::vec3 lossyScale() const;
    // Sets position and rotation in one go (world space).
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    // Points go through position, rotation and scale; directions through rotation only;
    // vectors through rotation and scale.
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 transformVector(const glm::vec3& v) const;
    glm::vec3 inverseTransformVector(const glm::vec3& v) const;
    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;

    // Turns the object about a world axis through its position.
    void rotate(const glm::vec3& axis, float degrees);
    void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const { return m_parent; }
    // worldPositionStays keeps the world placement; false keeps the local coordinates.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* child(int i) const { return m_children.at(static_cast<std::size_t>(i)); }
    const std::vector<Transform*>& children() const { return m_children; }
    int siblingIndex() const;
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;

    // Bumps whenever the world placement of this object changes (its own or a parent's): the
    // latest own change on the way up, so a move marks only the object that moved.
    std::uint64_t changeVersion() const {
        std::uint64_t v = m_version;
        for (const Transform* t = m_parent; t; t = t->m_parent) {
            v = std::max(v, t->m_version);
        }
        return v;
    }

    // Places it for the picture only: the world placement follows at once but changeVersion()
    // stays, so physics takes no notice. A replay draws an earlier moment this way and puts the
    // live placement back, bit for bit, before anything else looks.
    void setLocalPlacementUnnoticed(const glm::vec3& p, const glm::quat& q);

private:
    void markChanged();
    void markMovedUnnoticed();
    void attach(Transform* parent);
    void detach();

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    mutable glm::mat4 m_localToWorld{1.0f};
    // A dirty object's whole subtree is dirty: a matrix is made only after its parent's.
    mutable bool m_dirty = true;
    // When this object's own placement or parent last changed.
    std::uint64_t m_version = 0;

    friend class GameObject;
    friend class Engine;
    friend class detail::TreeBuilder;
};

} // namespace engine
