/*
 * Computes the UI's virtual size from the screen's pixel size and the root's active height, and
 * keeps it in one shared object. initialize() picks the root before the first calculation, because
 * the scale depends on it. Later calculations raise an event when the rounded size differs.
 */
#include "uikit/DisplaySize.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiRoot.h"

#include <algorithm>
#include <cmath>

DisplaySize& DisplaySize::instance() {
    static DisplaySize s_instance;
    return s_instance;
}

void DisplaySize::initialize(engine::GameObject* _uiRootObject) {
    DisplaySize& display = instance();
    engine::UiRoot* root = _uiRootObject ? _uiRootObject->getComponent<engine::UiRoot>() : nullptr;
    display.uiRoot = root ? root : engine::UiRoot::main();
    display.CalculateSize();
}

void DisplaySize::CalculateSize() {
    CalculateSize(engine::Screen::width(), engine::Screen::height());
}

void DisplaySize::CalculateSize(int _screenWidth, int _screenHeight) {
    // Sorting the sides makes portrait and landscape input give the same result, and the minimum
    // of 1 avoids a division by zero. For 1366x768 and a height of 720 the scale is 0.9375, which
    // gives 1281x720 after rounding up.
    const auto shortSide = static_cast<float>(std::max(1, std::min(_screenWidth, _screenHeight)));
    const auto longSide = static_cast<float>(std::max(1, std::max(_screenWidth, _screenHeight)));
    const engine::UiRoot* root = uiRoot.get();
    const auto activeHeight = static_cast<float>(root ? root->activeHeight : DEFAULT_ACTIVE_HEIGHT);
    const float scale = activeHeight / shortSide;
    const int newWidth = static_cast<int>(std::ceil(longSide * scale));
    const int newHeight = static_cast<int>(std::ceil(shortSide * scale));
    const bool changed = newWidth != widthInt || newHeight != heightInt;
    widthInt = newWidth;
    heightInt = newHeight;
    width = static_cast<float>(widthInt);
    height = static_cast<float>(heightInt);
    // Raised last, so listeners already read the new size.
    if (changed) {
        sizeChangedEvent.raise();
    }
}

void DisplaySize::resetForNewRun() {
    instance() = DisplaySize{};
    // The event is static and not part of the object assigned above, so its listeners have to be
    // cleared separately.
    sizeChangedEvent.clear();
}
