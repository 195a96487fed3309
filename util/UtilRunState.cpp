// The utilities' per-run state.
#include "util/RandomVelkor.h"
#include "util/RunState.h"
#include "util/Timer.h"
#include "util/VelkorCurves.h"

namespace {
// Only the two timer broadcasts are passed as objects; the other entries are names in text, so
// renaming those members means changing the strings here too.
const RunState::Owner utilRunState{
    "util",
    {
        RunState::field("RandomVelkor::s_random"),
        RunState::field("RandomVelkor::s_seed"),
        RunState::event("Timer::globalPauseEvent", Timer::globalPauseEvent),
        RunState::event("Timer::globalResumeEvent", Timer::globalResumeEvent),
        RunState::handle("VelkorCurves::s_instance"),
    },
    [] { RandomVelkor::reset(); }};
} // namespace
