/*
 * Keeps an object's local placement and works out its world placement through the chain of
 * parents. Setters store local values and mark the subtree dirty; localToWorld() rebuilds a matrix
 * only when it is next asked for. World setters first convert into the parent's space, then store
 * local values in the same way. Separately from the dirty flag, a version number records real
 * moves, so a placement made only for drawing can skip it. Parent and child links are changed
 * together in attach() and detach().
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {
namespace {
// Shared by all transforms, so a new version is higher than any before it. changeVersion() takes
// the maximum up the chain: with a parent at 7 and a child at 5, moving the child gives it 8 and
// the result rises. Counters per object could give the child 6 and hide the move behind the 7.
std::uint64_t g_versionCounter = 0;
} // namespace

// Only this object gets a new version; its descendants see it through changeVersion(), which looks
// up the chain.
void Transform::markChanged() {
    m_version = ++g_versionCounter;
    markMovedUnnoticed();
}

void Transform::markMovedUnnoticed() {
    if (m_dirty) {
        return; // the subtree below is dirty already
    }
    // Each child is marked too, because its cached matrix includes this one's.
    m_dirty = true;
    for (Transform* child : m_children) {
        child->markMovedUnnoticed();
    }
}

void Transform::setLocalPlacementUnnoticed(const glm::vec3& p, const glm::quat& q) {
    m_localPosition = p;
    m_localRotation = q; // as given: putting a live rotation back must not renormalise it
    markMovedUnnoticed();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    m_localPosition = p;
    markChanged();
}

void Transform::setLocalRotation(const glm::quat& q) {
    m_localRotation = glm::normalize(q);
    markChanged();
}

void Transform::setLocalScale(const glm::vec3& s) {
    m_localScale = s;
    markChanged();
}

glm::vec3 Transform::localEulerAngles() const { return eulerDegrees(m_localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(fromEulerDegrees(degrees)); }

const glm::mat4& Transform::localToWorld() const {
    if (m_dirty) {
        // Read from right to left: a point is scaled, then rotated, then moved.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                          glm::scale(glm::mat4(1.0f), m_localScale);
        // The recursive call cleans the parent before this object turns clean. So a clean object
        // has no dirty ancestor, which is what lets markMovedUnnoticed() stop at the first dirty
        // one.
        m_localToWorld = m_parent ? m_parent->localToWorld() * local : local;
        m_dirty = false;
    }
    return m_localToWorld;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

void Transform::setPosition(const glm::vec3& p) {
    setLocalPosition(m_parent ? glm::vec3(m_parent->worldToLocal() * glm::vec4(p, 1.0f)) : p);
}

// Multiplies the rotations up the chain instead of taking them from the matrix, where scale is
// mixed in.
glm::quat Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::setRotation(const glm::quat& q) {
    setLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}

// Writes both fields before a single markChanged(), so the move counts as one change where two
// setter calls would count as two.
void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    if (m_parent) {
        m_localPosition = glm::vec3(m_parent->worldToLocal() * glm::vec4(p, 1.0f));
        m_localRotation = glm::normalize(glm::inverse(m_parent->rotation()) * q);
    } else {
        m_localPosition = p;
        m_localRotation = glm::normalize(q);
    }
    markChanged();
}

glm::vec3 Transform::eulerAngles() const { return eulerDegrees(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEulerDegrees(degrees)); }

// Multiplies axis by axis: a local x scale of 3 under a parent with 2 gives 6, however the two are
// turned.
glm::vec3 Transform::lossyScale() const { return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale; }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

glm::vec3 Transform::transformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::transformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
// With w at 0 the matrix's translation has no effect; the point versions use 1 to include it.
glm::vec3 Transform::transformVector(const glm::vec3& v) const { return glm::vec3(localToWorld() * glm::vec4(v, 0.0f)); }
glm::vec3 Transform::inverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(worldToLocal() * glm::vec4(v, 0.0f));
}

void Transform::rotate(const glm::vec3& axis, float degrees) {
    // The new turn is multiplied on the left to act about a world axis; on the right it would act
    // about the object's own.
    setRotation(angleAxis(degrees, axis) * rotation());
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    setRotation(lookRotation(worldTarget - position(), worldUp));
}

int Transform::siblingIndex() const {
    if (!m_parent) {
        return 0;
    }
    const auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) {
        t = t->m_parent;
    }
    return t;
}

// The walk starts at the object itself, so an object counts as its own child. setParent() relies
// on this to refuse making an object its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::attach(Transform* parent) {
    // Leaving the old parent first keeps the object in at most one child list. It joins the new
    // list at the end, as the last sibling.
    detach();
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
    }
    markChanged();
}

void Transform::detach() {
    if (m_parent) {
        auto& s = m_parent->m_children;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        m_parent = nullptr;
        markChanged();
    }
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return;
    }
    // A loop in the chain would keep root() and the other walks up the parents from ending.
    if (parent && parent->isChildOf(*this)) {
        log::warning("cannot parent " + m_gameObject->name() + " under its own child " + parent->gameObject().name());
        return;
    }
    if (parent && parent->gameObject().isPrototype() != m_gameObject->isPrototype()) {
        log::warning("cannot parent " + m_gameObject->name() + " across a template and the world");
        return;
    }
    // Read before attach(), since afterwards these would be worked out under the new parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    attach(parent);
    if (worldPositionStays) {
        setPositionAndRotation(worldPosition, worldRotation);
        if (parent) {
            // Dividing by the parent's scale brings the world scale back: 2 under a parent with 4
            // becomes 0.5. An axis where the parent has 0 gets 0, which avoids a division by zero.
            const glm::vec3 parentScale = parent->lossyScale();
            m_localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                                     parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                                     parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
        } else {
            m_localScale = worldScale;
        }
        // The scale was written directly, after setPositionAndRotation() had marked its own
        // change, so it needs a mark of its own.
        markChanged();
    }
    // Called last, when the links and the placement are final.
    m_gameObject->parentChanged();
}

} // namespace engine
