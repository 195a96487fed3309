#pragma once
// Where the pitch's boxes come from: a renderer's world box, or the object's own unit box.
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

// The reference's world box; without one, the renderer on `owner`; without that, the box of
// unit size around `owner` scaled and placed by its transform.
engine::Bounds worldBoxOf(const engine::Ref<engine::MeshRenderer>& reference, const engine::GameObject& owner);
