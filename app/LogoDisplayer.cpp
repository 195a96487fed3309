/*
 * Plays a slide when two signals meet: entering the post-game state grants permission, and the
 * transition cover's event uses it if the game's next state is PreGame. initialize must run first,
 * since it computes the end points and makes both subscriptions. The slide itself is a routine
 * that moves the logo frame by frame.
 */
#include "app/LogoDisplayer.h"

#include "app/AllStates.h"
#include "app/GameState.h"
#include "app/PostGameState.h"
#include "app/StartupPlaceholders.h"
#include "app/VelkorGame.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "util/SceneActions.h"

BB_REGISTER_COMPONENT(LogoDisplayer)
BB_SCENE_ACTION(LogoDisplayer, initialize)

void LogoDisplayer::initialize() {
    const glm::vec3 position = transform().localPosition();
    engine::GameObject* logoObject = logo.get();
    const float width = logoObject ? startup::widgetWidth(*logoObject) : 0.0f;
    // The slide ends at this object's own local position and starts one logo width left of x = 0.
    // With width 200 and position (30, 50, 0) it runs from (-200, 50, 0) to (30, 50, 0).
    m_slideIn = Slide{glm::vec3(-width, position.y, 0.0f), position, logoObject != nullptr};

    if (AllStates::postGameState) {
        GameState* postGame = AllStates::postGameState;
        postGame->enterStateEvent.remove(this, &LogoDisplayer::onEnterPostGame);
        postGame->enterStateEvent.add(this, &LogoDisplayer::onEnterPostGame);
    }
    engine::Event<>& hidden = startup::transitionCoverFullHiddenEvent();
    hidden.remove(this, &LogoDisplayer::onFullHidden);
    hidden.add(this, &LogoDisplayer::onFullHidden);

    gameObject().setActive(false);
}

void LogoDisplayer::tween() {
    // initialize left the object inactive, so it is switched on before the routine starts.
    gameObject().setActive(true);
    // Two running slides would both write the logo's position, so the earlier one is stopped.
    if (m_playing) {
        stopRoutine(m_playing);
    }
    m_playing = startRoutine(playSlide());
}

engine::Routine LogoDisplayer::playSlide() {
    engine::GameObject* logoObject = logo.get();
    if (!logoObject || !m_slideIn.prepared) {
        co_return;
    }
    float elapsed = 0.0f;
    logoObject->transform().setLocalPosition(m_slideIn.from);
    // With 0.1 s frames the fractions are about 1/3, 2/3 and 1. A late last frame, say 0.32 s in
    // total, is clamped to 1, so the logo stops at the end point.
    while (elapsed < TWEEN_DURATION) {
        co_await engine::wait::nextFrame();
        elapsed += engine::Time::unscaledDeltaTime();
        // Looked up again after each wait, because the logo may have been destroyed in the
        // meantime.
        if (engine::GameObject* live = logo.get()) {
            live->transform().setLocalPosition(
                engine::lerpClamped(m_slideIn.from, m_slideIn.to, elapsed / TWEEN_DURATION));
        } else {
            co_return;
        }
    }
}

void LogoDisplayer::onEnterPostGame() {
    isAllowedToTween = true;
}

void LogoDisplayer::onFullHidden() {
    VelkorGame* game = VelkorGame::Instance();
    GameState* next = game ? game->nextState() : nullptr;
    if (isAllowedToTween && next && next->id() == GameStateID::PreGame) {
        tween();
        // Uses up the permission; the next slide needs another entry into the post-game state.
        isAllowedToTween = false;
    }
}

void LogoDisplayer::onDestroy() {
    // The state and the cover event can outlive this component, so both subscriptions are taken
    // back.
    if (AllStates::postGameState) {
        GameState* postGame = AllStates::postGameState;
        postGame->enterStateEvent.remove(this, &LogoDisplayer::onEnterPostGame);
    }
    startup::transitionCoverFullHiddenEvent().remove(this, &LogoDisplayer::onFullHidden);
}

void LogoDisplayer::describe(engine::FieldVisitor& f) {
    f.field("logo", logo);
    f.field("fadeIn", fadeIn);
}
