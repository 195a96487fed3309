#include "app/DevOptionsState.h"

#include "util/ResourcesHelper.h"

#include "engine/core/Find.h"
#include "engine/core/Transform.h"

DevOptionsState::DevOptionsState(GameState* _parentStateGroup) : GameState(GameStateID::DevOptions, _parentStateGroup) {}

void DevOptionsState::enter() {
    GameState::enter();
    buildScreen();
}

void DevOptionsState::exit() {
    GameState::exit();
}

void DevOptionsState::buildScreen() {
    // The screen is still hidden when its state is entered, so it is found from the root.
    const engine::GameObject* root = engine::findObject(UI_ROOT);
    engine::GameObject* screen = root ? root->findChild(SCREEN) : nullptr;
    if (!screen || screen->transform().childCount() > 0) {
        return;
    }
    const engine::Template* tpl = ResourcesHelper::Load<engine::Template>(SCREEN_TEMPLATE);
    if (!tpl) {
        engine::log::error("DevOptionsState: no screen template " + std::string(SCREEN_TEMPLATE));
        return;
    }
    engine::instantiate(*tpl, &screen->transform());
}
