#include "app/AppReset.h"

#include "app/AllStates.h"
#include "app/AppSuspension.h"
#include "app/BackStack.h"
#include "app/GameInitialization.h"
#include "app/InitSceneLoader.h"
#include "app/ScreenSizeFollower.h"
#include "app/StartupPlaceholders.h"
#include "app/VelkorGame.h"
#include "presentation/ThemeManager.h"
#include "uikit/DefaultValues.h"
#include "uikit/DisplaySize.h"
#include "uikit/FillUnfillSprite.h"
#include "uikit/VelkorButton.h"
#include "uikit/VelkorTransparentBackground.h"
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
    DisplaySize::resetForNewRun();
    FillUnfillSprite::resetForNewRun();
    ScreenSizeFollower::resetForNewRun();
    VelkorButton::resetForNewRun();
    DefaultValues::resetForNewRun();
    VelkorTransparentBackground::resetForNewRun();
    VelkorLog::resetForNewRun();
    PenaltyAreaAudioTrigger::resetForNewRun();
}
