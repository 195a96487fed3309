/*
 * Gives an empty path on every platform, and on Android also logs a warning that no bridge exists.
 */
#include "services/AndroidInternalPath.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

std::string AndroidInternalPath::getInternalPath() {
    if (engine::Application::platformKind() == engine::PlatformKind::Android) {
        engine::log::warning("AndroidInternalPath: this build has no bridge to the Android platform");
    }
    return {};
}
