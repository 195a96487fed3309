/*
 * Returns the platform services to their starting state between runs in one process. The reset
 * function calls the services in turn, and a static owner record pairs that function with the
 * names of the state it clears.
 */
#include "services/ServicesReset.h"

#include "services/RatePrompt.h"
#include "services/StoreLinks.h"
#include "services/VelkorAdSystem.h"
#include "services/VelkorBuildInfo.h"
#include "services/VelkorScreenshot.h"
#include "util/RunState.h"

void resetServicesForNewRun() {
    // This destroys the shared build info object, so a reference taken from getInstance() earlier
    // must not be used after the reset.
    VelkorBuildInfo::unload();
    VelkorScreenshot::resetForNewRun();
    RatePrompt::resetForNewRun();
    StoreLinks::resetForNewRun();
    VelkorAdSystem::resetForNewRun();
}

namespace {
// A service that gains a static needs its reset called above and its name listed here.
const RunState::Owner servicesRunState{"services",
                                       {
                                           RunState::handle("RatePrompt::s_manager"),
                                           RunState::field("VelkorAdSystem::s_isAdCurrentlyShown"),
                                           RunState::field("VelkorBuildInfo::s_instance"),
                                           RunState::field("VelkorScreenshot::s_lastStamp"),
                                           RunState::field("VelkorScreenshot::s_shotsInStamp"),
                                       },
                                       &resetServicesForNewRun};
} // namespace
