#pragma once
// A demonstration character of the tutorial: dressed as a player of its team, it runs between
// its two places while the finger holds the button and turns round when the finger lets go.
// Its player and team are its own: they never join the match's teams nor follow a match.
//
// Scene data: { "type": "TutorialCharacter", "myTeam": 1, "look": "Characters/Bumper",
//   "forwardPosition": [0, 0, 2], "backwardPosition": [0, 0, -2], "moveCurve": {...},
//   "rotateCurve": {...}, "rotateTransform": {"ref": "..."} }
#include "match/TeamID.h"
#include "util/AnimationCurve.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>

class Player;
class Team;
namespace engine {
class Animator;
class Transform;
} // namespace engine

class TutorialCharacter : public engine::Component {
public:
    TutorialCharacter();
    ~TutorialCharacter() override;

    engine::Ref<engine::Animator> animator;
    int runningHash = 0;
    TeamID myTeam = TeamID::red;
    // The character template whose "Visual" part is worn; empty wears nothing.
    std::string look;
    glm::vec3 forwardPosition{0.0f};
    glm::vec3 backwardPosition{0.0f};
    glm::vec3 targetStart{0.0f};
    glm::vec3 targetEnd{0.0f};
    float moveDuration = 2.0f;
    float rotateDuration = 1.5f;
    float elapsed = 0.0f;
    AnimationCurve moveCurve;
    AnimationCurve rotateCurve;
    // The part that turns; defaults to this object.
    engine::Ref<engine::GameObject> rotateTransform;
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool movingForward = false;
    bool moving = false;
    bool rotating = false;

    Team* team() const { return m_team.get(); }
    Player* player() const;

    void press();
    void release();

    void awake() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "TutorialCharacter"; }

private:
    void wearLook();
    void changeDirection();
    engine::Transform& turningPart();

    std::unique_ptr<Team> m_team;
    engine::Ref<Player> m_player;
};
