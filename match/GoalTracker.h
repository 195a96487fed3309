#pragma once
// Sits on the ball and, while a round is in play, tests the ball's position once per frame
// against the level box and the goal boxes. A ball resting in a goal scores once: the round
// ends within the same chain of calls and the tracker stops testing.
#include "match/TeamID.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

class GoalBounds;
namespace engine {
class Transform;
}

class GoalTracker : public engine::Component {
public:
    // A goal for that team.
    static inline engine::Event<TeamID> goalTriggered;
    static inline engine::Event<> ballOutOfBounds;
    // The character that last drove into the ball; written by the characters, cleared when the
    // match is cleared.
    static inline engine::Ref<engine::Transform> lastKicked;

    // The goal boxes of the loaded scenes when the tracker was created, in scene order.
    std::vector<engine::Ref<GoalBounds>> goals;

    void checkBounds(const glm::vec3& _point);

    void onRoundStart();
    void onRoundEnd();
    void onGameEnd();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& _collision) override;
    std::string_view typeName() const override { return "GoalTracker"; }
};
