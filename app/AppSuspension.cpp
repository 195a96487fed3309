/*
 * Feeds the engine's focus and pause signals into the same two functions, leavingApp and
 * backInApp, where m_appIsActive lets only a real change pass.
 */
#include "app/AppSuspension.h"

#include "app/CommandWatch.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(AppSuspension)

void AppSuspension::leavingApp() {
    if (m_appIsActive) {
        // The flag drops before the watch is asked, so a refused departure still counts: a second
        // report of it does not ask again, and the next return raises resumingAppEvent.
        m_appIsActive = false;
        if (CommandWatch* watch = CommandWatch::installed(); watch && !watch->letSuspendThrough()) {
            return;
        }
        suspendingAppEvent.raise();
    }
}

void AppSuspension::backInApp() {
    if (!m_appIsActive) {
        m_appIsActive = true;
        resumingAppEvent.raise();
    }
}

void AppSuspension::resetForNewRun() {
    // The listener lists are static and outlive the component; m_appIsActive is a member that
    // starts true with each new one.
    suspendingAppEvent.clear();
    resumingAppEvent.clear();
}

void AppSuspension::awake() {
    engine::Application::focusChanged.add(this, &AppSuspension::onFocus);
    engine::Application::pauseChanged.add(this, &AppSuspension::onPause);
}

void AppSuspension::onDestroy() {
    engine::Application::focusChanged.remove(this, &AppSuspension::onFocus);
    engine::Application::pauseChanged.remove(this, &AppSuspension::onPause);
}

void AppSuspension::onFocus(bool _focused) {
    if (_focused) {
        backInApp();
    } else {
        leavingApp();
    }
}

void AppSuspension::onPause(bool _paused) {
    if (_paused) {
        leavingApp();
    } else {
        backInApp();
    }
}
