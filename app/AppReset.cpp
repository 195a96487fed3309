#include "app/AppReset.h"

#include "app/AllStates.h"
#include "app/GameInitialization.h"
#include "app/InitSceneLoader.h"
#include "app/StartupPlaceholders.h"
#include "app/VelkorGame.h"
#include "audio/PenaltyAreaAudioTrigger.h"

void resetAppForNewRun() {
    AllStates::shutdown();
    GameInitialization::resetForNewRun();
    InitSceneLoader::resetForNewRun();
    VelkorGame::loadTransitionEvent.clear();
    startup::transitionCoverFullHiddenEvent().clear();
    PenaltyAreaAudioTrigger::resetForNewRun();
}
