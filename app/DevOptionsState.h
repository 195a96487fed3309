#pragma once
// The hidden developer tuning screen.
#include "app/GameState.h"

#include <string_view>

class DevOptionsState : public GameState {
public:
    // The screen's rows and file buttons, made under the menu scene's "UI Root/DevOptionsScreen"
    // the first time it opens.
    static constexpr std::string_view SCREEN_TEMPLATE = "DevOptions/DevOptionsUI";
    static constexpr std::string_view UI_ROOT = "UI Root";
    static constexpr std::string_view SCREEN = "DevOptionsScreen";

    explicit DevOptionsState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;

    // Puts the tuning screen into its place in the menu scene unless it is there already.
    static void buildScreen();

private:
    void onBack();
};
