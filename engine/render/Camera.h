#pragma once
// A perspective camera. The view is left-handed like the world: x right, y up, z forward (the
// camera looks along its transform's forward). Screen points are in pixels with the origin at the
// bottom-left, y up, like touches.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

enum class CameraClear { Color, Depth, Nothing };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor = colors::fromHex(0x8FD3FF);
    CameraClear clear = CameraClear::Color;
    int depth = 0;        // cameras draw in rising depth order
    int cullingMask = -1; // bit per object layer

    Camera();
    ~Camera() override;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 viewProjection(float aspect) const { return projectionMatrix(aspect) * viewMatrix(); }

    // Pixels (bottom-left origin) and, in z, the distance in front of the camera (negative behind).
    glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    // The ray from the camera through a pixel.
    Ray screenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const;
    // The world point at `distance` in front of the camera under a pixel.
    glm::vec3 screenToWorldPoint(glm::vec3 pixelAndDistance, glm::vec2 screenSize) const;

    // The enabled camera with the lowest depth (the first made on a tie); nullptr if none.
    static Camera* main();
    // Every enabled camera of live objects, by depth.
    static std::vector<Camera*> allCameras();

    void onEnable() override;
    void onDisable() override;
    void describe(FieldVisitor& f) override;
};

} // namespace engine
