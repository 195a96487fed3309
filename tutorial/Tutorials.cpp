/*
 * Decides whether the tutorial precedes a match and, once its scene is live, announces it and
 * times the minimum showing. The static flags and events link it to the screen, which exists
 * independently of this component.
 */
#include "tutorial/Tutorials.h"

#include "app/GameInitialization.h"
#include "app/StateLinks.h"
#include "match/Teams.h"
#include "tutorial/Tutorial.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(Tutorials)

namespace {
const statelinks::ProvidedQuery tutorialForStates{statelinks::Query::tutorialBeforePlay,
                                                  &Tutorials::tutorialBeforePlay};
}

void Tutorials::checkFirstRunTutorial() {
    // The old flag is part of the condition, so once cleared it stays cleared through every later
    // check.
    const bool firstRun = GameInitialization::gameStartCount() == 1 && tutorialsEnabled;
    tutorialsEnabled = firstRun;
    redirectToGame = firstRun;
}

bool Tutorials::tutorialBeforePlay() {
    checkFirstRunTutorial();
    return tutorialsEnabled && Teams::anyHumanPlaying();
}

Tutorial* Tutorials::getTutorial(int _index) {
    const Tutorials* live = instance();
    if (!live || _index < 0 || _index >= static_cast<int>(live->tutorials.size())) {
        return nullptr;
    }
    return live->tutorials[static_cast<std::size_t>(_index)].get();
}

void Tutorials::describe(engine::FieldVisitor& f) { f.field("tutorials", tutorials); }

void Tutorials::awake() {
    // Shown once now: no automatic showing later in this run.
    tutorialsEnabled = false;
    s_instance = this;
}

void Tutorials::start() {
    // Raised in start, after awake has set s_instance, so listeners can already reach the
    // demonstrations through getTutorial.
    tutorialLoadedEvent.raise();
    startRoutine(minimumShowing());
}

engine::Routine Tutorials::minimumShowing() {
    co_await engine::wait::seconds(MINIMUM_SHOWING_SECONDS);
    minimumTimePassed.raise();
}

void Tutorials::onDestroy() {
    // Leaves the handle alone if another manager has taken it over.
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}
