#pragma once
// The UI's 2D space: x right, y up, in virtual pixels with the UI root's centre at the origin. A
// widget's placement in it comes from the transforms between it and its root (position x/y,
// rotation about z, scale x/y); the root's own transform is ignored.
#include "engine/render/Rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <array>

namespace engine {

class Transform;
class UiRoot;

namespace uispace {
// The 2D affine matrix of one transform's local placement.
glm::mat3 localMatrix(const Transform& t);
// From `t`'s local space to its root's space (the whole chain when no root is above it).
glm::mat3 toRoot(const Transform& t);
// The UI root above `t` (or `t`'s own), or nullptr.
UiRoot* rootOf(const Transform& t);
glm::vec2 apply(const glm::mat3& m, glm::vec2 p);
std::array<glm::vec2, 4> corners(const glm::mat3& m, const Rect& r);
// Axis-aligned bounds of a transformed rectangle.
Rect bounds(const glm::mat3& m, const Rect& r);
// False for a placement squashed flat (a widget scaled to 0 while it pops in or out).
bool invertible(const glm::mat3& m);
glm::mat3 translation(glm::vec2 t);
glm::mat3 scaling(glm::vec2 s);
} // namespace uispace

} // namespace engine
