#pragma once
// The pre-game screen's question before the game closes: a confirmation with a check and a
// cross, one of three messages at random. Check quits; cross only closes it. The prompt lives on
// a scene object of its own, made on first use, so it goes with the scene like the back stack.
#include "uikit/VelkorDialog.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>

class QuitPrompt : public engine::Component {
public:
    static constexpr const char* TITLE = "EXIT GAME";
    static constexpr std::array<const char*, 3> MESSAGES = {"Back to work?", "Giving up?", "Are you leaving?"};

    static void show();
    // The open prompt's front end, or none.
    static VelkorDialog* current();

    static void resetForNewRun() { s_instance.reset(); }

    void onDestroy() override;
    std::string_view typeName() const override { return "QuitPrompt"; }

private:
    std::unique_ptr<VelkorDialog> m_dialog;

    static inline engine::Ref<QuitPrompt> s_instance;
};
