/*
 * Asks for confirmation with a randomly picked message and quits the application on a yes. One
 * component owns the dialog and is remembered in s_instance; show reuses it while it lives and
 * otherwise makes both anew.
 */
#include "uikit/QuitPrompt.h"

#include "app/StateLinks.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

BB_REGISTER_COMPONENT(QuitPrompt)

namespace {
const statelinks::ProvidedAction quitPromptForStates{statelinks::Action::showQuitPrompt, &QuitPrompt::show};
} // namespace

void QuitPrompt::show() {
    QuitPrompt* prompt = s_instance.get();
    // A prompt already marked for destruction may still be reachable through the reference, so it
    // counts as absent and is replaced.
    if (!prompt || prompt->gameObject().isDestroyPending()) {
        prompt = engine::createObject("QuitPrompt")->addComponent<QuitPrompt>();
        prompt->m_dialog = std::make_unique<VelkorDialog>("UI-Icon-Check", "UI-Icon-Cross");
        // Subscribed once, at creation, so repeated shows do not stack up quit handlers.
        prompt->m_dialog->positiveEvent.add(prompt, [] { engine::Application::quit(); });
        s_instance = prompt;
    }
    // Drawn at each show, also for a reused prompt; a pick of 1 gives "Giving up?".
    const int pick = engine::Random::range(0, static_cast<int>(MESSAGES.size()));
    prompt->m_dialog->show(TITLE, MESSAGES[static_cast<std::size_t>(pick)]);
}

VelkorDialog* QuitPrompt::current() {
    QuitPrompt* prompt = s_instance.get();
    return prompt && prompt->m_dialog && prompt->m_dialog->isOpen() ? prompt->m_dialog.get() : nullptr;
}

void QuitPrompt::onDestroy() { m_dialog.reset(); }
