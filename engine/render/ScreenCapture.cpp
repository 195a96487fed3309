/*
 * Passes a screenshot request to the current renderer; true means the request was queued, not that
 * the PNG has been saved.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool ScreenCapture::captureScreenshot(const std::string& path, int superSize) {
    RenderSystem* r = RenderSystem::current();
    if (r == nullptr || !r->ready()) {
        log::error("Screenshot " + path + " not taken: nothing is being drawn");
        return false;
    }
    r->captureScreenshot(path, superSize);
    return true;
}

} // namespace engine
