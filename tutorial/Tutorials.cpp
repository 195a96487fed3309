#include "tutorial/Tutorials.h"

#include "app/GameInitialization.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(Tutorials)

void Tutorials::checkFirstRunTutorial() {
    const bool firstRun = GameInitialization::gameStartCount() == 1 && tutorialsEnabled;
    tutorialsEnabled = firstRun;
    redirectToGame = firstRun;
}

void Tutorials::awake() {
    // Shown once now: no automatic showing later in this run.
    tutorialsEnabled = false;
    s_instance = this;
}

void Tutorials::start() {
    tutorialLoadedEvent.raise();
    startRoutine(minimumShowing());
}

engine::Routine Tutorials::minimumShowing() {
    co_await engine::wait::seconds(MINIMUM_SHOWING_SECONDS);
    minimumTimePassed.raise();
}

void Tutorials::onDestroy() {
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}
