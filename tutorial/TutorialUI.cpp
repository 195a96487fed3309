/*
 * Takes the tutorial screen from fade-in to exit. Enabling it starts a fade whose end loads the
 * tutorial scene; that scene reports back through the static events of Tutorials, first to attach
 * the captions and later to unlock the ways to continue. All of these ways meet in Ui_ready, which
 * starts the closing fade, and closingCompleted picks the next state. update drives both fades and
 * runs postFadeAction when one ends, while m_closing and m_sceneWanted keep late events and
 * repeated calls in order.
 */
#include "tutorial/TutorialUI.h"

#include "app/AllStates.h"
#include "app/PreGameState.h"
#include "app/BackStack.h"
#include "app/EventManager.h"
#include "app/StateExits.h"
#include "tutorial/SipmleTutorialTextTween.h"
#include "tutorial/TutorialReadyButton.h"
#include "tutorial/Tutorials.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UiMethods.h"
#include "util/SceneActions.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiSprite.h"

#include <glm/common.hpp>

#include <algorithm>

BB_REGISTER_COMPONENT(TutorialUI)
BB_REGISTER_UI_METHOD(TutorialUI, Ui_clickToShow)
BB_REGISTER_UI_METHOD(TutorialUI, Ui_ready)
BB_SCENE_ACTION(TutorialUI, Ui_clickToShow)

void TutorialUI::awake() {
    if (engine::GameObject* go = dimmerGo.get(); go && !dimmer) {
        dimmer = go->getComponent<engine::UiSprite>();
    }
    setContinueEnabled(false);
    // Removed before being added, so a handler is on the static event just once even if awake runs
    // again.
    Tutorials::tutorialLoadedEvent.remove(this, &TutorialUI::onTutorialReady);
    Tutorials::tutorialLoadedEvent.add(this, &TutorialUI::onTutorialReady);
    Tutorials::minimumTimePassed.remove(this, &TutorialUI::minimumTimeElapsed);
    Tutorials::minimumTimePassed.add(this, &TutorialUI::minimumTimeElapsed);
    for (const auto& ref : readyButtons) {
        if (TutorialReadyButton* button = ref.get()) {
            button->readyEvent.add(this, &TutorialUI::onTeamReady);
        }
    }
}

// The Tutorials events are static and outlive this screen, so they must not keep a handler to it.
void TutorialUI::onDestroy() {
    Tutorials::tutorialLoadedEvent.remove(this, &TutorialUI::onTutorialReady);
    Tutorials::minimumTimePassed.remove(this, &TutorialUI::minimumTimeElapsed);
    for (const auto& ref : readyButtons) {
        if (TutorialReadyButton* button = ref.get()) {
            button->readyEvent.remove(this, &TutorialUI::onTeamReady);
        }
    }
}

// Read only at the end of the closing fade, where false leads to the pre-game state instead of
// forward.
void TutorialUI::Ui_clickToShow() { Tutorials::redirectToGame = false; }

void TutorialUI::onEnable() {
    m_closing = false;
    setContinueEnabled(false);
    showReadyLabels(false);
    postFadeAction = [this] { fadeInCompleted(); };
    dimmFade(nonDimmed, dimmed, FADE_IN_SECONDS);
    // Drops a callback left from an earlier showing first, so this screen has at most one on the
    // stack.
    releaseBackKey();
    BackStack::addCallback([this] { onBackPressed(); });
    m_backPushed = true;
}

void TutorialUI::onDisable() {
    // The screen can go without its own way out (a state change from elsewhere): nothing of the
    // tutorial may stay behind it.
    m_fading = false;
    postFadeAction = nullptr;
    m_load = {};
    releaseBackKey();
    setContinueEnabled(false);
    showReadyLabels(false);
    unloadTutorialScene();
    setDimmer(nonDimmed, false);
}

void TutorialUI::fadeInCompleted() {
    for (const auto& ref : textTweens) {
        if (SipmleTutorialTextTween* strip = ref.get()) {
            strip->showNow(SipmleTutorialTextTween::HOW_TO_PLAY);
        }
    }
    // Set before the load begins, so that leaving while the scene is still loading knows there is
    // something to take away.
    m_sceneWanted = true;
    m_load = engine::SceneManager::loadScene(tutorialScene, engine::LoadMode::Additive);
}

void TutorialUI::onTutorialReady() {
    // The handlers stay subscribed while the screen is disabled, so this check is needed even
    // after onDisable.
    if (!isActiveAndEnabled() || m_closing) {
        // Arrived after the screen went: take it away again.
        unloadTutorialScene();
        return;
    }
    for (const auto& ref : textTweens) {
        if (SipmleTutorialTextTween* strip = ref.get()) {
            strip->attachToTutorial();
        }
    }
    setDimmer(dimmed, false);
}

void TutorialUI::minimumTimeElapsed() {
    if (!isActiveAndEnabled() || m_closing) {
        return;
    }
    showReadyLabels(true);
    setContinueEnabled(true);
}

// The back key counts as continue only once minimumTimeElapsed has shown the labels and enabled
// the button; before that it does nothing. Without a first ready label it does nothing at all.
void TutorialUI::onBackPressed() {
    const engine::GameObject* first = readyLabels.empty() ? nullptr : readyLabels.front().get();
    if (first && first->activeInHierarchy() && buttonCollider && buttonCollider->enabled()) {
        Ui_ready();
    }
}

void TutorialUI::onTeamReady() {
    // The empty check is needed because all_of is true for an empty list, which would close the
    // screen at once. An empty reference counts as ready, so a missing button cannot hold up the
    // other team.
    const bool everyTeam = !readyButtons.empty() && std::all_of(readyButtons.begin(), readyButtons.end(), [](const auto& b) {
        return !b || b->isReady();
    });
    if (everyTeam) {
        Ui_ready();
    }
}

void TutorialUI::Ui_ready() {
    if (m_closing || !isActiveAndEnabled()) {
        return;
    }
    // The button, the back key, the teams and a failed load can all arrive here; the flag lets
    // only the first through until the screen is enabled again.
    m_closing = true;
    releaseBackKey();
    setContinueEnabled(false);
    for (const auto& ref : textTweens) {
        if (SipmleTutorialTextTween* strip = ref.get()) {
            strip->finalizeTweenOut();
        }
    }
    showReadyLabels(false);
    setDimmer(dimmed, true);
    unloadTutorialScene();
    // Replaces a fade-in action that is still pending, so closing during the first half second
    // never loads the scene.
    postFadeAction = [this] { closingCompleted(); };
    dimmFade(dimmed, nonDimmed, FADE_OUT_SECONDS);
}

void TutorialUI::closingCompleted() {
    setDimmer(nonDimmed, false);
    if (Tutorials::redirectToGame) {
        EventManager::TriggerEvent(VelkorEvent::Forward);
    } else {
        goToStateNow(AllStates::preGameState);
    }
}

void TutorialUI::dimmFade(engine::Color _from, engine::Color _to, float _duration) {
    m_fadeFrom = _from;
    m_fadeTo = _to;
    m_fadeDuration = _duration;
    m_fadeElapsed = 0.0f;
    m_fading = true;
    setDimmer(_from, true);
}

void TutorialUI::update() {
    // Checked ahead of the fade test, since the fade-in is over by the time a load can fail.
    // Clearing m_load makes this happen once, and clearing m_sceneWanted spares Ui_ready from
    // unloading a scene that never came.
    if (m_load.failed()) {
        m_load = {};
        m_sceneWanted = false;
        engine::log::warning("the tutorial scene did not load; going on without the tutorial");
        Ui_ready();
    }
    if (!m_fading) {
        return;
    }
    m_fadeElapsed += engine::Time::unscaledDeltaTime();
    // With the default colours, 0.25 s into the 0.5 s fade-in gives t = 0.5 and an alpha of 0.35.
    // A duration of zero gives the end colour at once.
    const float t = m_fadeDuration > 0.0f ? std::clamp(m_fadeElapsed / m_fadeDuration, 0.0f, 1.0f) : 1.0f;
    setDimmer(glm::mix(m_fadeFrom, m_fadeTo, t), true);
    if (m_fadeElapsed <= m_fadeDuration) {
        return;
    }
    m_fading = false;
    // Run from the frame update, not from a routine: the action may switch this screen off.
    if (std::function<void()> then = std::move(postFadeAction)) {
        // Emptied before the call because a moved-from function has no defined content, and
        // because the action may disable this screen, whose onDisable clears the member. The local
        // copy stays alive while it runs.
        postFadeAction = nullptr;
        then();
    }
}

void TutorialUI::setDimmer(const engine::Color& _color, bool _shown) {
    if (engine::UiSprite* sprite = dimmer.get()) {
        sprite->color = _color;
    }
    if (engine::GameObject* go = dimmerGo.get()) {
        go->setActive(_shown);
    }
}

void TutorialUI::showReadyLabels(bool _shown) {
    for (const auto& ref : readyLabels) {
        if (engine::GameObject* label = ref.get()) {
            label->setActive(_shown);
        }
    }
}

void TutorialUI::setContinueEnabled(bool _enabled) {
    if (engine::UiPressArea* area = buttonCollider.get()) {
        area->setEnabled(_enabled);
    }
}

void TutorialUI::unloadTutorialScene() {
    if (!m_sceneWanted) {
        return;
    }
    // Still on its way in: onTutorialReady takes it away once it is there.
    if (engine::SceneManager::unloadScene(tutorialScene)) {
        m_sceneWanted = false;
    }
}

void TutorialUI::releaseBackKey() {
    // The cancel call names no owner, so the flag makes sure that it is made only for a callback
    // this screen pushed.
    if (m_backPushed) {
        BackStack::cancelCurrentCallback();
        m_backPushed = false;
    }
}

void TutorialUI::describe(engine::FieldVisitor& f) {
    f.field("tutorialScene", tutorialScene);
    f.field("dimmed", dimmed);
    f.field("nonDimmed", nonDimmed);
    f.field("buttonCollider", buttonCollider);
    f.field("dimmerGo", dimmerGo);
    f.field("readyLabels", readyLabels);
    f.field("textTweens", textTweens);
    f.field("readyButtons", readyButtons);
}
