/*
 * Derives the scale between virtual UI pixels and screen pixels, and builds the matrices that
 * drawing and hit testing share.
 */
#include "engine/ui/UiCamera.h"

#include "engine/ui/UiSpace.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

UiCamera UiCamera::forScreen(glm::vec2 screen, float activeHeight) {
    UiCamera c;
    c.screenSize = glm::max(screen, glm::vec2(1.0f));
    const float h = activeHeight > 0.0f ? activeHeight : c.screenSize.y;
    // A 1920x1080 screen with an active height of 720 gives a scale of 1.5 and a virtual size of
    // 1280x720.
    c.pixelScale = c.screenSize.y / h;
    c.virtualSize = {c.screenSize.x / c.pixelScale, h};
    return c;
}

glm::mat3 UiCamera::toScreen() const {
    return uispace::translation(screenSize * 0.5f) * uispace::scaling(glm::vec2(pixelScale));
}

glm::mat4 UiCamera::projection() const {
    const glm::vec2 half = virtualSize * 0.5f;
    return glm::ortho(-half.x, half.x, -half.y, half.y, -1.0f, 1.0f);
}

} // namespace engine
