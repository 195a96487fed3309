#pragma once
// One goal box on the pitch: the ball's centre inside it scores for m_team. The box is the
// world-space box of a renderer (usually a hidden one), copied once when the goal is created.
#include "match/TeamID.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"

namespace engine {
class MeshRenderer;
}

class GoalBounds : public engine::Component {
public:
    // The team credited with a goal in this box (scene data).
    TeamID m_team = TeamID::none;
    engine::Bounds m_bounds;
    // Its world box is the goal box; without one, the renderer on this object, else this
    // object's own unit box (position and scale).
    engine::Ref<engine::MeshRenderer> boundsReference;

    // Inside or on a face.
    bool isInsideBounds(const glm::vec3& _point) const { return m_bounds.contains(_point); }
    // Copies the box from boundsReference again (the pitch moved, or a test placed it).
    void captureBounds();

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "GoalBounds"; }
};
