#pragma once
// The geometry both computer players steer by: which side of the ball to play from, where to
// aim beside the ball, and how far the character faces off its target. No state, no clock.
#include "match/TeamID.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

struct AISteering {
    // Facing errors are read from rotations in floats: an error within this many degrees of the
    // threshold counts as the threshold itself, so "exactly 10 degrees" means the same every time.
    static constexpr float ANGLE_EPSILON = 1e-3f;
    // How far beyond the ball's centre a circling target lies.
    static constexpr float BEYOND_BALL = 0.5f;

    // The point on the ground below `_v`.
    static glm::vec3 flat(glm::vec3 _v) {
        _v.y = 0.0f;
        return _v;
    }

    // Red defends the goal towards -x, blue the one towards +x: true when the character is
    // nearer its own goal than the ball is, so it can charge straight at the ball.
    static bool amSafelyBetweenMyGoalAndBall(TeamID _team, const glm::vec3& _myPosition,
                                             const glm::vec3& _ballPosition);

    // Half a unit beyond the ball's centre, `_sideStepLength` to the side of the line to the ball
    // turned by `_angleForNormal` degrees about the vertical (positive: clockwise from above).
    // Both positions are taken on the ground.
    static glm::vec3 besideBall(const glm::vec3& _myPosition, const glm::vec3& _ballPosition,
                                float _angleForNormal, float _sideStepLength);

    // besideBall, mirrored to the ball's other side when the sensor says the first choice lies
    // outside the targetable area. The mirror is taken as it is, unchecked.
    static glm::vec3 circlingTarget(const glm::vec3& _myPosition, const glm::vec3& _ballPosition,
                                    float _angleForNormal, float _sideStepLength);

    // Degrees (0 to 180) between the body's rotation and the rotation looking along the ground
    // from `_myPosition` to `_targetPosition`.
    static float facingError(const glm::quat& _bodyRotation, const glm::vec3& _myPosition,
                             const glm::vec3& _targetPosition);

    // Within the threshold, the threshold included (the main AI drives).
    static bool withinInclusive(float _deltaAngle, float _threshold) {
        return _deltaAngle <= _threshold + ANGLE_EPSILON;
    }
    // Strictly within the threshold (the alternative AI drives).
    static bool withinStrict(float _deltaAngle, float _threshold) {
        return _deltaAngle < _threshold - ANGLE_EPSILON;
    }
};
