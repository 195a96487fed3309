/*
 * Keeps a list of enabled cameras and converts between world and screen space. onEnable and
 * onDisable maintain the list, and main and allCameras filter and sort a copy of it on each call.
 * Projection and unprojection clamp the field of view alike, so screenToWorldPoint undoes
 * worldToScreenPoint for points in front of the camera.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace engine {

BB_REGISTER_COMPONENT(Camera)

namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}
} // namespace

Camera::Camera() = default;

// Erasing here too means that a camera destroyed while still listed leaves no dangling pointer.
Camera::~Camera() { std::erase(enabledCameras(), this); }

void Camera::onEnable() {
    auto& list = enabledCameras();
    // A repeated enable must not list the camera twice, or allCameras would return it twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.push_back(this);
    }
}

void Camera::onDisable() { std::erase(enabledCameras(), this); }

glm::mat4 Camera::viewMatrix() const {
    // Inverse of the camera's placement without scale: rotation transposed, then the position.
    const glm::mat3 r = glm::mat3_cast(transform().rotation());
    const glm::mat3 rt = glm::transpose(r);
    glm::mat4 view(rt);
    view[3] = glm::vec4(-(rt * transform().position()), 1.0f);
    return view;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // The near plane stays above zero and the far plane beyond it, since equal planes would divide
    // by zero in the projection.
    const float n = std::max(1e-4f, nearClip);
    const float f = std::max(n + 1e-3f, farClip);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), std::max(aspect, 1e-4f), n, f);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * view;
    // In this projection w equals the view depth, so a point level with the camera would otherwise
    // divide by zero.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, view.z};
}

Ray Camera::screenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const {
    // Any positive distance gives the same direction once normalised, so 1 will do.
    const glm::vec3 far = screenToWorldPoint({pixel, 1.0f}, screenSize);
    return {transform().position(), glm::normalize(far - transform().position())};
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 p, glm::vec2 screenSize) const {
    const float aspect = screenSize.x / std::max(screenSize.y, 1.0f);
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const glm::vec2 ndc(p.x / std::max(screenSize.x, 1.0f) * 2.0f - 1.0f, p.y / std::max(screenSize.y, 1.0f) * 2.0f - 1.0f);
    // p.z is depth along the camera's forward axis, not length along the ray. With a 60 degree
    // view on 1920x1080, pixel (1920, 540) at depth 10 gives x = 0.577 * 1.778 * 10, about 10.26,
    // and y = 0.
    const glm::vec3 local(ndc.x * tanHalf * aspect * p.z, ndc.y * tanHalf * p.z, p.z);
    return transform().position() + transform().rotation() * local;
}

Camera* Camera::main() {
    auto all = allCameras();
    return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : enabledCameras()) {
        if (c->isActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    // The stable sort keeps enabling order among equal depths, so a camera switched off and on
    // again moves behind its equals.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::describe(FieldVisitor& f) {
    f.field("fieldOfView", fieldOfView);
    f.field("nearClip", nearClip);
    f.field("farClip", farClip);
    f.field("backgroundColor", backgroundColor);
    f.field("clear", clear);
    f.field("depth", depth);
    f.field("cullingMask", cullingMask);
}

} // namespace engine
