#include "app/AppReset.h"

#include "app/AllStates.h"
#include "app/AppSuspension.h"
#include "app/BackStack.h"
#include "app/GameInitialization.h"
#include "app/InitSceneLoader.h"
#include "app/StartupPlaceholders.h"
#include "app/VelkorGame.h"
#include "presentation/ThemeManager.h"
#include "services/ServicesReset.h"
#include "uikit/VelkorUITween.h"
#include "uikit/VelkorLog.h"
#include "audio/PenaltyAreaAudioTrigger.h"

void resetAppForNewRun() {
    AllStates::shutdown();
    GameInitialization::resetForNewRun();
    InitSceneLoader::resetForNewRun();
    VelkorGame::loadTransitionEvent.clear();
    startup::transitionCoverFullHiddenEvent().clear();
    ThemeManager::resetForNewRun();
    BackStack::resetForNewRun();
    AppSuspension::resetForNewRun();
    VelkorUITween::resetForNewRun();
    VelkorLog::resetForNewRun();
    resetServicesForNewRun();
    PenaltyAreaAudioTrigger::resetForNewRun();
}
