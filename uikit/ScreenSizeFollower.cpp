/*
 * Polls the screen's pixel size in every update and, when it differs, recomputes the UI size and
 * the touch areas before raising its event. A start-up hook sets up DisplaySize and then ensures
 * that a follower exists, which is kept across scene loads.
 */
#include "uikit/ScreenSizeFollower.h"

#include "app/StartupPlaceholders.h"
#include "input/TouchAreas.h"
#include "uikit/DisplaySize.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

#include <string>

BB_REGISTER_COMPONENT(ScreenSizeFollower)

namespace {
glm::ivec2 screenNow() { return {engine::Screen::width(), engine::Screen::height()}; }

// DisplaySize is initialised from the UI root first, as the follower recalculates on that same
// instance later.
const startup::ProvidedDisplayMetrics displayMetricsAtStartUp{[](engine::GameObject* _uiRoot) {
    DisplaySize::initialize(_uiRoot);
    ScreenSizeFollower::ensure();
}};
} // namespace

ScreenSizeFollower* ScreenSizeFollower::ensure() {
    if (ScreenSizeFollower* found = engine::findObjectOfType<ScreenSizeFollower>()) {
        return found;
    }
    engine::GameObject* object = engine::createObject("ScreenSizeFollower");
    object->markDontDestroyOnLoad();
    return object->addComponent<ScreenSizeFollower>();
}

bool ScreenSizeFollower::follow() {
    const glm::ivec2 now = screenNow();
    if (now == m_seen) {
        return false;
    }
    // Stored before the work, so a listener that calls follow again sees no difference and gets
    // false instead of recursing.
    m_seen = now;
    DisplaySize::instance().CalculateSize(now.x, now.y);
    TouchAreas::buildAreas(now.x, now.y);
    engine::log::info("screen now " + std::to_string(now.x) + " x " + std::to_string(now.y) +
                      ": UI and touch regions follow");
    // Raised last, so listeners find the UI size and the touch areas already up to date.
    screenSizeChangedEvent.raise();
    return true;
}

void ScreenSizeFollower::resetForNewRun() { screenSizeChangedEvent.clear(); }

// Takes the present size as the baseline; starting from (0, 0), the first update would count as a
// change.
void ScreenSizeFollower::awake() { m_seen = screenNow(); }

void ScreenSizeFollower::update() { follow(); }
