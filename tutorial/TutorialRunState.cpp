// The tutorials' per-run state.
#include "tutorial/IngameTutorial.h"
#include "tutorial/Tutorials.h"
#include "util/RunState.h"

namespace {
// Declares the static state of both tutorial classes under one owner, together with the function
// that puts it back to its starting values. A new static in either class needs an entry here.
const RunState::Owner tutorialRunState{
    "tutorial",
    {
        RunState::field("IngameTutorial::startPosition"),
        RunState::field("IngameTutorial::endPosition"),
        RunState::field("IngameTutorial::startGameTween"),
        RunState::field("Tutorials::tutorialsEnabled"),
        RunState::field("Tutorials::redirectToGame"),
        RunState::event("Tutorials::tutorialLoadedEvent", Tutorials::tutorialLoadedEvent),
        RunState::event("Tutorials::minimumTimePassed", Tutorials::minimumTimePassed),
        RunState::handle("Tutorials::s_instance"),
    },
    [] {
        // The two events are handed over by reference in the list above, so only the plain values
        // and the instance handle are set here.
        IngameTutorial::startPosition = IngameTutorial::START_POSITION;
        IngameTutorial::endPosition = IngameTutorial::END_POSITION;
        IngameTutorial::startGameTween = true;
        Tutorials::tutorialsEnabled = true;
        Tutorials::redirectToGame = true;
        Tutorials::s_instance.reset();
    }};
} // namespace
