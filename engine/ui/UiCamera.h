#pragma once
// The UI root's orthographic camera: UI space (virtual pixels, origin at the screen centre, y up)
// to screen pixels (origin bottom-left, y up). The virtual height is the root's active height;
// the virtual width follows the screen's aspect.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct UiCamera {
    glm::vec2 screenSize{1280.0f, 720.0f};
    glm::vec2 virtualSize{1280.0f, 720.0f};
    float pixelScale = 1.0f; // screen pixels per UI pixel

    static UiCamera forScreen(glm::vec2 screen, float activeHeight);

    glm::mat3 toScreen() const;
    glm::vec2 uiToScreen(glm::vec2 ui) const { return screenSize * 0.5f + ui * pixelScale; }
    glm::vec2 screenToUi(glm::vec2 screen) const { return (screen - screenSize * 0.5f) / pixelScale; }
    // Clip-space projection of UI space (for drawing UI-space geometry through GL directly).
    glm::mat4 projection() const;
};

} // namespace engine
