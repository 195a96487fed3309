/*
 * Works out, from positions and rotations passed in, where a computer player should head and how
 * far it is turned away from that point. A caller first asks which side of the ball it is on, then
 * takes the ball as target or calls circlingTarget, which builds a point with besideBall and
 * checks it against the sensor's bounds. facingError then measures the turn still needed.
 */
#include "ai/AISteering.h"

#include "ai/SharedAISensor.h"

#include "engine/core/MathUtil.h"

bool AISteering::amSafelyBetweenMyGoalAndBall(TeamID _team, const glm::vec3& _myPosition,
                                              const glm::vec3& _ballPosition) {
    // Flipping x lets one comparison serve both sides: with the character at -3 and the ball at 2,
    // red tests 2 > -3 (true), blue tests -2 > 3 (false).
    const float xFactor = _team == TeamID::red ? 1.0f : -1.0f;
    const float ballClosenessToMyGoal = _ballPosition.x * xFactor;
    const float myClosenessToMyGoal = _myPosition.x * xFactor;
    return ballClosenessToMyGoal > myClosenessToMyGoal;
}

glm::vec3 AISteering::besideBall(const glm::vec3& _myPosition, const glm::vec3& _ballPosition,
                                 float _angleForNormal, float _sideStepLength) {
    const glm::vec3 myPosition = flat(_myPosition);
    const glm::vec3 vectorToBall = flat(_ballPosition) - myPosition;
    // On top of the ball this direction is zero, so both offsets vanish and the target is the
    // ball.
    const glm::vec3 vectorToBallNormalized = engine::normalizedSafe(vectorToBall);
    const glm::vec3 sideStep =
        (engine::angleAxis(_angleForNormal, glm::vec3(0.0f, 1.0f, 0.0f)) * vectorToBallNormalized) * _sideStepLength;
    const glm::vec3 vectorToTarget = vectorToBall + vectorToBallNormalized * BEYOND_BALL + sideStep;
    return myPosition + vectorToTarget;
}

glm::vec3 AISteering::circlingTarget(const glm::vec3& _myPosition, const glm::vec3& _ballPosition,
                                     float _angleForNormal, float _sideStepLength) {
    const glm::vec3 target = besideBall(_myPosition, _ballPosition, _angleForNormal, _sideStepLength);
    // The target has y = 0, so a bounds box must reach ground height to accept it.
    if (SharedAISensor::isInsideAITargetableBounds(target)) {
        return target;
    }
    return besideBall(_myPosition, _ballPosition, -_angleForNormal, _sideStepLength);
}

float AISteering::facingError(const glm::quat& _bodyRotation, const glm::vec3& _myPosition,
                              const glm::vec3& _targetPosition) {
    const glm::vec3 vectorToTarget = flat(_targetPosition - _myPosition);
    const glm::quat targetRotation = engine::lookRotation(vectorToTarget, glm::vec3(0.0f, 1.0f, 0.0f));
    return engine::angleBetween(_bodyRotation, targetRotation);
}
