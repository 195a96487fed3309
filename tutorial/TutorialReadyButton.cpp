/*
 * Handles one team's confirmation on the tutorial screen. Each enabling starts a fresh round with
 * the waiting text; a click, by hand or from the routine, then locks the button, marks it ready
 * and raises readyEvent once.
 */
#include "tutorial/TutorialReadyButton.h"

#include "audio/AudioManager.h"
#include "match/Team.h"
#include "match/Teams.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiPressArea.h"

BB_REGISTER_COMPONENT(TutorialReadyButton)
BB_REGISTER_UI_METHOD(TutorialReadyButton, UI_click)

void TutorialReadyButton::awake() {
    if (!buttonCollider) {
        buttonCollider = gameObject().getComponent<engine::UiPressArea>();
    }
}

void TutorialReadyButton::onEnable() {
    m_isReady = false;
    if (engine::UiPressArea* area = buttonCollider.get()) {
        area->setEnabled(true);
    }
    setLabel(WAITING_TEXT);
    // Any team value other than red or blue is treated like a team without humans, so the button
    // confirms by itself.
    const Team* team = _team == TeamID::red || _team == TeamID::blue ? Teams::get(_team) : nullptr;
    if (!team || !team->hasHumanPlayers()) {
        if (engine::UiPressArea* area = buttonCollider.get()) {
            area->setEnabled(false);
        }
        startRoutine(clickSoon());
    }
}

engine::Routine TutorialReadyButton::clickSoon() {
    co_await engine::wait::realSeconds(COMPUTER_READY_DELAY);
    UI_click();
}

void TutorialReadyButton::UI_click() {
    if (m_isReady) {
        return; // one "Ready" a showing
    }
    if (engine::UiPressArea* area = buttonCollider.get()) {
        area->setEnabled(false);
    }
    setLabel(READY_TEXT);
    // Set before the event is raised: TutorialUI::onTeamReady answers it by asking each button
    // isReady, and the last one would otherwise still count as waiting.
    m_isReady = true;
    AudioManager::playEffect(AudioID::Toggle);
    readyEvent.raise();
}

void TutorialReadyButton::setLabel(const char* _text) {
    if (engine::UiLabel* label = _buttonLabel.get()) {
        label->setText(_text);
    }
}

void TutorialReadyButton::describe(engine::FieldVisitor& f) {
    f.field("buttonLabel", _buttonLabel);
    f.field("buttonCollider", buttonCollider);
    f.field("team", _team);
}
