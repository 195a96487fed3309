// The presentation's per-run state.
#include "presentation/CameraFollow.h"
#include "util/RunState.h"

namespace {
const RunState::Owner presentationRunState{"presentation",
                                           {
                                               RunState::field("CameraFollow::targets"),
                                               RunState::handle("ReplacementClips::s_instance"),
                                           },
                                           [] { CameraFollow::targets.clear(); }};
} // namespace
