#pragma once
// The AIs' one window on the pitch: where the live ball is, and which part of the pitch they may
// aim at. One per pitch scene; every AI reads it, none writes it.
//
// Scene data: { "type": "SharedAISensor", "aiBoundsShapes": [ {"ref": "AIBounds/Inner", "component": "MeshRenderer"} ] }
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Mesh;
class MeshRenderer;
class Rigidbody;
} // namespace engine

class SharedAISensor : public engine::Component {
public:
    // The sensor of the loaded scene, or nullptr.
    static SharedAISensor* Instance() { return s_instance.get(); }
    // The live ball's body; none before a match and after it.
    static inline engine::Ref<engine::Rigidbody> ballbody;

    // Their world boxes together are the area an AI may aim at. Set in the scene.
    std::vector<engine::Ref<engine::MeshRenderer>> aiBoundsShapes;

    // The ball body's position; the zero vector (the pitch centre) without a ball.
    static glm::vec3 getBallPosition();
    // Inside (faces included) the world box of any of the instance's shapes; false without a
    // sensor or without shapes.
    static bool isInsideAITargetableBounds(const glm::vec3& _potentialTargetPosition);

    // Ball created / destroyed.
    void cacheBall();
    void removeBall();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "SharedAISensor"; }

private:
    // A shape's world box as last made, with what it was made from.
    struct ShapeBox {
        const engine::MeshRenderer* shape = nullptr;
        const engine::Mesh* mesh = nullptr;
        glm::mat4 placement{0.0f};
        engine::Bounds box;
    };
    // The shape's world box, made again only when the shape moved or wears another mesh (every
    // AI asks several times a frame).
    const engine::Bounds& worldBox(std::size_t index, const engine::MeshRenderer& shape) const;

    static inline engine::Ref<SharedAISensor> s_instance;
    mutable std::vector<ShapeBox> m_boxes;
};
