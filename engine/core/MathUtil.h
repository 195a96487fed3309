#pragma once
// Small maths helpers on GLM types. Angles in degrees unless named ...Radians.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Color = glm::vec4;

// Zero (or nearly zero) vectors stay zero instead of turning into NaN.
glm::vec3 normalizedSafe(const glm::vec3& v);
glm::vec2 normalizedSafe(const glm::vec2& v);
// Rotation whose forward (+z) points along `forward`; identity for a zero direction.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// Angle in degrees between two rotations, 0..180.
float angleBetween(const glm::quat& a, const glm::quat& b);
// Unsigned angle in degrees between two vectors, 0..180.
float angleBetween(const glm::vec3& a, const glm::vec3& b);
// Signed angle about `axis` turning `from` into `to`, -180..180.
float signedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

// Critically damped spring towards target; velocity is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime);

float lerpClamped(float a, float b, float t);
glm::vec3 lerpClamped(const glm::vec3& a, const glm::vec3& b, float t);
Color lerpClamped(const Color& a, const Color& b, float t);
glm::quat slerpClamped(const glm::quat& a, const glm::quat& b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Shortest difference between two angles in degrees, -180..180.
float deltaAngle(float current, float target);
float repeat(float t, float length);
float pingPong(float t, float length);
float clamp01(float v);

// Hue, saturation, value all in [0, 1]; alpha passes through.
Color rgbToHsv(const Color& rgb);
Color hsvToRgb(const Color& hsv);
glm::vec3 rgbToHsv(const glm::vec3& rgb);
glm::vec3 hsvToRgb(const glm::vec3& hsv);

// Euler angles in degrees (x pitch, y yaw, z roll), applied z, then x, then y; each in [0, 360).
glm::vec3 eulerDegrees(const glm::quat& q);
glm::quat fromEulerDegrees(const glm::vec3& degrees);
// Rotation by `degrees` about `axis`; positive about +y turns clockwise seen from above.
glm::quat angleAxis(float degrees, const glm::vec3& axis);

} // namespace engine
