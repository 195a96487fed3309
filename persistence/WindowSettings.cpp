/*
 * Copies the window placement to and from its settings record, checking the values only on
 * loading, and hands both directions to the desktop run as callbacks.
 */
#include "persistence/WindowSettings.h"

#include "persistence/WindowSettingsContainer.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopRun.h"

#include <string>

namespace {
bool usableSide(int side) { return side >= WindowSettings::MIN_SIDE && side <= WindowSettings::MAX_SIDE; }
} // namespace

engine::platform::WindowPlacement WindowSettings::load() {
    const auto record = DataContainer::create<WindowSettingsContainer>(PATH_WINDOW_DATA);
    engine::platform::WindowPlacement placement;
    // Both sides must be zero to count as a first run; 1280 x 0 goes on to the size check and its
    // warning.
    if (record->width == 0 && record->height == 0) {
        return placement; // first run
    }
    // The sides are taken together or not at all: with 1920 x 100 neither is used.
    if (usableSide(record->width) && usableSide(record->height)) {
        placement.width = record->width;
        placement.height = record->height;
    } else {
        engine::log::warning("window record holds an unusable size " + std::to_string(record->width) + "x" +
                             std::to_string(record->height) + ", opening at the default size");
    }
    // Applied even when the size was rejected, so a damaged size does not also lose full screen or
    // the display.
    placement.fullScreen = record->fullScreen;
    placement.display = record->display >= 0 ? record->display : 0;
    return placement;
}

void WindowSettings::save(const engine::platform::WindowPlacement& _placement) {
    WindowSettingsContainer record;
    record.path = PATH_WINDOW_DATA;
    record.width = _placement.width;
    record.height = _placement.height;
    record.fullScreen = _placement.fullScreen;
    record.display = _placement.display;
    record.save();
}

void WindowSettings::attachTo(engine::platform::DesktopOptions& _desktop) {
    _desktop.loadPlacement = [] { return load(); };
    _desktop.savePlacement = [](const engine::platform::WindowPlacement& p) { save(p); };
}
