// The tutorials' per-run state.
#include "tutorial/IngameTutorial.h"
#include "util/RunState.h"

namespace {
const RunState::Owner tutorialRunState{
    "tutorial",
    {
        RunState::field("IngameTutorial::startPosition"),
        RunState::field("IngameTutorial::endPosition"),
        RunState::field("IngameTutorial::startGameTween"),
    },
    [] {
        IngameTutorial::startPosition = IngameTutorial::START_POSITION;
        IngameTutorial::endPosition = IngameTutorial::END_POSITION;
        IngameTutorial::startGameTween = true;
    }};
} // namespace
