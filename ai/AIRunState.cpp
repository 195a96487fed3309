// The computer players' per-run state.
#include "util/RunState.h"

namespace {
// Both are static refs of SharedAISensor, so they belong to the process rather than to one sensor
// object.
const RunState::Owner aiRunState{"ai",
                                 {
                                     RunState::handle("SharedAISensor::ballbody"),
                                     RunState::handle("SharedAISensor::s_instance"),
                                 }};
} // namespace
