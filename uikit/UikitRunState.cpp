// The UI kit's per-run state.
#include "uikit/VelkorLog.h"
#include "uikit/VelkorUITween.h"
#include "util/RunState.h"

namespace {
const RunState::Owner uikitRunState{"uikit",
                                    {
                                        RunState::event("VelkorLog::logUpdatedEvent", VelkorLog::logUpdatedEvent),
                                        RunState::field("VelkorLog::s_lines"),
                                        RunState::event("VelkorUITween::tweenOutEvent", VelkorUITween::tweenOutEvent),
                                        RunState::handle("VelkorUITween::s_uiTweenOutTimer"),
                                    },
                                    [] {
                                        VelkorLog::resetForNewRun();
                                        VelkorUITween::resetForNewRun();
                                    }};
} // namespace
