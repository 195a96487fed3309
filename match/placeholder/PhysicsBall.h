#pragma once
// STAND-IN until the ball lands (physics/PhysicsBall.h replaces this file; delete it then and
// point the includes in match/ at the real header). Same calls as the real ball: the template is
// cached at start-up, one ball is made at match start on the kick-off spot, put back there
// before every round, and removed when the match is cleared.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class Rigidbody;
class Template;
class Transform;
} // namespace engine

class PhysicsBall : public engine::Component {
public:
    static inline engine::Event<> ballCreatedEvent;
    static inline engine::Event<> ballDestroyedEvent;

    static constexpr const char* BALL_PATH = "Game/Ball";

    static PhysicsBall* Instance() { return s_instance.get(); }
    static engine::Transform* InstanceTransform();
    static engine::Rigidbody* InstanceBody();
    static engine::GameObject* objectInstance() { return s_object.get(); }

    static void cacheBallTemplate();
    // One ball at (0, 0.5, 0), unrotated.
    static void createBall();
    // Does nothing without a live ball.
    static void destroyBall();

    // The ball's body (the first in the ball or its children).
    engine::Ref<engine::Rigidbody> body;
    // The kick-off spot: where the ball was made.
    glm::vec3 origin{0.0f};

    void onPrepare();
    void awake() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "PhysicsBall"; }

private:
    static inline engine::Ref<PhysicsBall> s_instance;
    static inline engine::Ref<engine::GameObject> s_object;
};
