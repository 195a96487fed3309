#pragma once
// The match ball. Its template is chosen and tuned once at start-up (the detailed ball with the
// physics settings' body values, or the low-detail one with its own); one ball is made when a
// match starts, put back on its spot before every round and removed when the match is cleared.
// Its creation and destruction are announced so the computer players can follow it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Rigidbody;
class Template;
class Transform;
} // namespace engine

class PhysicsBall : public engine::Component {
public:
    static constexpr const char* BALL_PATH = "Game/Ball";
    static constexpr const char* LOW_QUALITY_BALL_PATH = "Game/BallLow";

    static inline engine::Event<> ballCreatedEvent;
    // Raised when the ball's destruction has completed.
    static inline engine::Event<> ballDestroyedEvent;

    // The live ball, its transform and body, or nullptr; cleared at once by destroyBall.
    static PhysicsBall* Instance();
    static engine::Transform* InstanceTransform();
    static engine::Rigidbody* InstanceBody();
    static engine::GameObject* objectInstance();
    // The template chosen by cacheBallTemplate (the detailed one before that), or nullptr if missing.
    static engine::Template* ballTemplate();

    // Start-up: choose and prepare the template.
    static void cacheBallTemplate();
    // One ball at (0, 0.5, 0), unrotated.
    static void createBall();
    // Does nothing without a live ball.
    static void destroyBall();

    // Template reference; the first body in the ball when not set.
    engine::Ref<engine::Rigidbody> body;
    // The kick-off spot: where the ball was made.
    glm::vec3 origin{0.0f};
    engine::Ref<engine::Transform> m_transform;

    // Re-applies the physics settings' ball values to this ball's body.
    void setup();
    // Pre-round: the ball stops and goes back to its spot.
    void onPrepare();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PhysicsBall"; }

private:
    static engine::GameObject* makeBareBall(const glm::vec3& _position);

    // Templates live in the engine's resource cache; only the path is ours to keep.
    static inline std::string s_templatePath = BALL_PATH;
    static inline engine::Ref<PhysicsBall> s_instance;
    static inline engine::Ref<engine::Transform> s_transform;
    static inline engine::Ref<engine::Rigidbody> s_body;
    static inline engine::Ref<engine::GameObject> s_object;
};
