#include "services/ServicesReset.h"

#include "persistence/DateTimer.h"
#include "services/RatePrompt.h"
#include "services/StoreLinks.h"
#include "services/VelkorAdSystem.h"
#include "services/VelkorBuildInfo.h"
#include "services/VelkorScreenshot.h"

void resetServicesForNewRun() {
    VelkorBuildInfo::unload();
    VelkorScreenshot::resetForNewRun();
    RatePrompt::resetForNewRun();
    StoreLinks::resetForNewRun();
    VelkorAdSystem::resetForNewRun();
    DateTimer::setClock({});
}
