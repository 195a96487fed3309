#pragma once
// The playable volume of the pitch: a ball outside it ends the round without a goal. The box is
// the world-space box of a renderer, read at every test.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"

namespace engine {
class MeshRenderer;
}

class LevelBounds : public engine::Component {
public:
    // The latest level box created.
    static LevelBounds* Instance() { return s_instance.get(); }

    engine::Ref<engine::MeshRenderer> boundsReference;

    // True without a level box (nothing is out of bounds then).
    static bool isInsideBounds(const glm::vec3& _point);
    engine::Bounds worldBounds() const;

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "LevelBounds"; }

private:
    static inline engine::Ref<LevelBounds> s_instance;
};
