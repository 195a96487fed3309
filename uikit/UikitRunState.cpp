// The UI kit's per-run state.
#include "uikit/VelkorLog.h"
#include "util/RunState.h"

namespace {
const RunState::Owner uikitRunState{"uikit",
                                    {
                                        RunState::event("VelkorLog::logUpdatedEvent", VelkorLog::logUpdatedEvent),
                                        RunState::field("VelkorLog::s_lines"),
                                    },
                                    [] { VelkorLog::resetForNewRun(); }};
} // namespace
