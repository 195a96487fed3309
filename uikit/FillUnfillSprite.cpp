/*
 * Covers the screen with a filled sprite when a state change is announced, raises an event once it
 * is fully covered, and then uncovers it. fillRoutine() does the covering and hands over to
 * unfillRoutine(), each with its own handle so that a new announcement can stop both. The input
 * blocker is on from the start of the covering to the end of the uncovering. Progress is counted
 * in frames, while the pauses between the phases use real time.
 */
#include "uikit/FillUnfillSprite.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/GameState.h"
#include "app/StartupPlaceholders.h"
#include "app/VelkorGame.h"
#include "audio/AudioManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(FillUnfillSprite)

namespace {
// Asked while the change is still pending, before fullHiddenEvent is raised. Without a game or
// either state it gives false, and the delayed path is taken.
bool postGameToPreGame() {
    const VelkorGame* game = VelkorGame::Instance();
    const GameState* current = game ? game->currentState() : nullptr;
    const GameState* next = game ? game->nextState() : nullptr;
    return current && next && current->id() == GameStateID::PostGame && next->id() == GameStateID::PreGame;
}
} // namespace

float FillUnfillSprite::fill() const { return m_fillAmount; }

bool FillUnfillSprite::isBusy() const { return m_fill.isRunning() || m_unfill.isRunning(); }

engine::Event<>& FillUnfillSprite::fullHiddenEvent() { return startup::transitionCoverFullHiddenEvent(); }

void FillUnfillSprite::onEnable() {
    EventManager::StartListening(VelkorEvent::InitiateStateChange, this, &FillUnfillSprite::onInitiateStateChange);
}

void FillUnfillSprite::onDisable() {
    // The stopped routines can no longer clean up after themselves, so the cover is emptied and
    // the blocker released here.
    stopAllRoutines();
    setFill(0.0f);
    EventManager::StopListening(VelkorEvent::InitiateStateChange, this, &FillUnfillSprite::onInitiateStateChange);
    setBlocker(false);
}

void FillUnfillSprite::onInitiateStateChange() {
    // A new announcement restarts the covering from empty, whichever phase was running.
    stopRoutine(m_fill);
    stopRoutine(m_unfill);
    m_fill = startRoutine(fillRoutine());
}

engine::Routine FillUnfillSprite::fillRoutine() {
    AudioManager::playEffect(AudioID::TransitionIn);
    setBlocker(true);
    setFill(0.0f);
    // Flipped once here and once in unfillRoutine(), so a full cycle ends with the setting it
    // began with. The flip between the phases makes the cover open towards the other side.
    flipInvert();
    // A step of nothing would never fill the screen.
    const float step = increment > 0.0f ? increment : 0.1f;
    while (m_fillAmount < 1.0f) {
        co_await engine::wait::nextFrame();
        // A step of 0.4 gives 0.4, 0.8 and 1.2, so the loop ends after three frames and the amount
        // is then set to exactly 1.
        setFill(m_fillAmount + step);
    }
    setFill(1.0f);
    if (postGameToPreGame()) {
        // Started before the event is raised, so isBusy() stays true as covering passes over to
        // uncovering. The new state has the 0.6 s wait to appear behind the closed cover.
        m_unfill = startRoutine(unfillRoutine(LOGO_COVER_SECONDS));
        fullHiddenEvent().raise();
    } else {
        co_await engine::wait::realSeconds(COMMIT_DELAY_SECONDS);
        m_unfill = startRoutine(unfillRoutine(0.0f));
        fullHiddenEvent().raise();
    }
}

engine::Routine FillUnfillSprite::unfillRoutine(float _wait) {
    if (_wait > 0.0f) {
        co_await engine::wait::realSeconds(_wait);
    }
    AudioManager::playEffect(AudioID::TransitionOut);
    setFill(1.0f);
    flipInvert();
    const float step = increment > 0.0f ? increment : 0.1f;
    while (m_fillAmount > 0.0f) {
        co_await engine::wait::nextFrame();
        setFill(m_fillAmount - step);
    }
    setFill(0.0f);
    setBlocker(false);
}

void FillUnfillSprite::setFill(float _amount) {
    // The unclamped amount is kept apart from the sprite, so the loops still finish and the event
    // is still raised when there is no sprite.
    m_fillAmount = _amount;
    if (engine::UiSprite* s = sprite.get()) {
        s->fillAmount = _amount < 0.0f ? 0.0f : (_amount > 1.0f ? 1.0f : _amount);
    }
}

void FillUnfillSprite::flipInvert() {
    if (engine::UiSprite* s = sprite.get()) {
        s->invert = !s->invert;
    }
}

void FillUnfillSprite::setBlocker(bool _active) {
    if (engine::GameObject* blocker = inputBlocker.get()) {
        blocker->setActive(_active);
    }
}

void FillUnfillSprite::describe(engine::FieldVisitor& f) {
    f.field("inputBlocker", inputBlocker);
    f.field("sprite", sprite);
    f.field("increment", increment);
}
