// The scripted drivers' per-run state: what the command line asked for.
#include "scripted/MatchRecorder.h"
#include "scripted/MatchReplay.h"
#include "scripted/MatchSimulator.h"
#include "scripted/QuickMatch.h"
#include "util/RunState.h"

namespace {
// A request and an exit code are treated differently here: the four s_requested entries are listed
// as plain fields and emptied by the callback below, while the three s_exitCode entries are marked
// setEachRun and the callback does not touch them. QuickMatch has a request but no exit code.
// Another request kept by one of these drivers needs its name in the list and its own call in the
// callback.
const RunState::Owner scriptedRunState{"scripted",
                                       {
                                           RunState::field("MatchSimulator::s_requested"),
                                           RunState::setEachRun("MatchSimulator::s_exitCode"),
                                           RunState::field("QuickMatch::s_requested"),
                                           RunState::field("MatchRecorder::s_requested"),
                                           RunState::setEachRun("MatchRecorder::s_exitCode"),
                                           RunState::field("MatchReplay::s_requested"),
                                           RunState::setEachRun("MatchReplay::s_exitCode"),
                                       },
                                       [] {
                                           // An empty optional means nothing was asked for, which
                                           // differs from a request holding default options.
                                           MatchSimulator::setRequested(std::nullopt);
                                           QuickMatch::setRequested(std::nullopt);
                                           MatchRecorder::setRequested(std::nullopt);
                                           MatchReplay::setRequested(std::nullopt);
                                       }};
} // namespace
