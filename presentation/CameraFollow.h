#pragma once
// The match camera. The rig glides over the average of everything tracked (every character and
// the ball) and the camera, a child of the rig, rises and sinks with the spread of the play and
// the screen's aspect ratio. After a goal it can close in on whoever kicked the ball last.
// cameraFollowMode in the physics settings chooses how much of this runs.
//
// Scene data: { "type": "CameraFollow", "rigTransform": {"ref": ""},
//               "cameraTrasnform": {"ref": "Camera"} } (both default to the rig itself and its
// first camera below it).
#include "match/TeamID.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Transform;
}

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> rigTransform;
    engine::Ref<engine::Transform> cameraTrasnform;
    // Camera heights of the closest and the widest view; both follow the aspect every frame.
    float minZoomLevel = 8.0f;
    float maxZoomLevel = 15.0f;
    // Spread of the tracked objects that maps to the closest and to the widest view.
    float minZoomDistance = 10.0f;
    float maxZoomDistance = 20.0f;

    // Everything the camera keeps in view, shared by every rig. A transform added twice counts twice.
    static inline std::vector<engine::Ref<engine::Transform>> targets;

    glm::vec3 avgPosition{0.0f};
    glm::vec3 distanceVector{0.0f}; // only its length matters
    float zoomDistance = 0.0f;      // spread mapped onto the zoom range, unclamped
    float zoommagnitude = 0.0f;

    float aspectMin = 4.0f / 3.0f;
    float aspectMax = 16.0f / 9.0f;
    float maxDiff = 0.0f;
    float aspect = 0.0f;
    float lerpValue = 0.0f; // 0 at 16:9, 1 at 4:3, unclamped
    float minMaxMultiplier = 1.0f;
    // Camera heights at 16:9 and at 4:3.
    float min = 37.69f;
    float max = 42.6f;

    glm::vec3 rigtransformVelocity{0.0f};
    glm::vec3 cameraTransformVelocity{0.0f};
    float rigMoveSpeed = 0.45f;    // smooth time of the rig, seconds
    float cameraZoomSpeed = 0.3f;  // smooth time of the height, seconds
    bool followPlayers = false;    // a match is running
    engine::Ref<engine::Transform> primaryFollowTarget;
    glm::vec3 singletargetZoomVelocity{0.0f};
    float singleTargetZoomTime = 1.0f;

    static void addTarget(engine::Transform* _target);
    // Removes the first occurrence.
    static void removeTarget(engine::Transform* _target);

    void setupAspect();
    void averagePosition();

    void onGameStart();
    void onGameEnd();
    void onGoalTrigger(TeamID _team);
    void onCelebEnd();

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "CameraFollow"; }

    // The rig and its camera, defaults filled in.
    engine::Transform* rig();
    engine::Transform* cameraTransform();

private:
    void moveRig();
    void zoom();
};
