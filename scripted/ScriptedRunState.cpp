// The scripted drivers' per-run state: what the command line asked for.
#include "scripted/MatchSimulator.h"
#include "scripted/QuickMatch.h"
#include "util/RunState.h"

namespace {
const RunState::Owner scriptedRunState{"scripted",
                                       {
                                           RunState::field("MatchSimulator::s_requested"),
                                           RunState::setEachRun("MatchSimulator::s_exitCode"),
                                           RunState::field("QuickMatch::s_requested"),
                                       },
                                       [] {
                                           MatchSimulator::setRequested(std::nullopt);
                                           QuickMatch::setRequested(std::nullopt);
                                       }};
} // namespace
