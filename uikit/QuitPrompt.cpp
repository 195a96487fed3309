#include "uikit/QuitPrompt.h"

#include "app/StateLinks.h"
#include "uikit/VelkorDialog.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"

namespace {
const statelinks::ProvidedAction quitPromptForStates{statelinks::Action::showQuitPrompt, &QuitPrompt::show};
} // namespace

void QuitPrompt::show() {
    if (!s_dialog) {
        s_dialog = std::make_unique<VelkorDialog>("UI-Icon-Check", "UI-Icon-Cross");
        s_dialog->positiveEvent.add(&s_dialog, [] { engine::Application::quit(); });
    }
    const int pick = engine::Random::range(0, static_cast<int>(MESSAGES.size()));
    s_dialog->show(TITLE, MESSAGES[static_cast<std::size_t>(pick)]);
}

VelkorDialog* QuitPrompt::current() { return s_dialog && s_dialog->isOpen() ? s_dialog.get() : nullptr; }

void QuitPrompt::resetForNewRun() { s_dialog.reset(); }
