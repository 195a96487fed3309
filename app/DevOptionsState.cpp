/*
 * Fills the tuning screen from a template on entry and leaves for the pre-game state on Back. The
 * Back listener lives only between enter and exit, so the command does nothing here while another
 * state is active.
 */
#include "app/DevOptionsState.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/StateExits.h"
#include "app/PreGameState.h"
#include "util/ResourcesHelper.h"

#include "engine/core/Find.h"
#include "engine/core/Transform.h"

DevOptionsState::DevOptionsState(GameState* _parentStateGroup) : GameState(GameStateID::DevOptions, _parentStateGroup) {}

void DevOptionsState::enter() {
    EventManager::StartListening(VelkorEvent::Back, this, &DevOptionsState::onBack);
    GameState::enter();
    buildScreen();
}

void DevOptionsState::exit() {
    EventManager::StopListening(VelkorEvent::Back, this, &DevOptionsState::onBack);
    GameState::exit();
}

void DevOptionsState::buildScreen() {
    // The screen is still hidden when its state is entered, so it is found from the root.
    const engine::GameObject* root = engine::findObject(UI_ROOT);
    engine::GameObject* screen = root ? root->findChild(SCREEN) : nullptr;
    // Existing children mean the screen was built on an earlier entry; building again would double
    // its rows.
    if (!screen || screen->transform().childCount() > 0) {
        return;
    }
    const engine::Template* tpl = ResourcesHelper::Load<engine::Template>(SCREEN_TEMPLATE);
    if (!tpl) {
        engine::log::error("DevOptionsState: no screen template " + std::string(SCREEN_TEMPLATE));
        // The screen stays empty but the state is entered all the same, and the next entry tries
        // the template again.
        return;
    }
    engine::instantiate(*tpl, &screen->transform());
}

void DevOptionsState::onBack() { tweenOutThenGoTo(GameStateID::DevOptions, AllStates::preGameState); }
