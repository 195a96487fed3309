#pragma once
// The pre-game screen's question before the game closes: a confirmation with a check and a
// cross, one of three messages at random. Check quits; cross only closes it.
#include "uikit/VelkorDialog.h"

#include <array>
#include <memory>

class QuitPrompt {
public:
    static constexpr const char* TITLE = "EXIT GAME";
    static constexpr std::array<const char*, 3> MESSAGES = {"Back to work?", "Giving up?", "Are you leaving?"};

    static void show();
    // The open prompt's front end, or none.
    static VelkorDialog* current();

    static void resetForNewRun();

private:
    static inline std::unique_ptr<VelkorDialog> s_dialog;
};
