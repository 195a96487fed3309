#pragma once
// Menu elements pop in and out with a short scale animation, and a leaving state waits for them:
// it asks every element of its screen to shrink away, waits SCALE_TWEEN_DURATION of real time
// on the one shared timer, then switches. A second exit inside that time re-arms the same timer,
// so only the latest switch runs.
//
// An element lists the states it belongs to; it grows in by itself when enabled while one of
// them (or its top-tier group) is current, and shrinks when one of them announces its exit.
#include "app/GameStateID.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

class Timer;

namespace engine {
class UiTweenScale;
class UiWidget;
} // namespace engine

class VelkorUITween : public engine::Component {
public:
    static constexpr float SCALE_TWEEN_DURATION = 0.2f;

    // Every enabled element taking part in state exits, with its tweenOut(GameStateID).
    static inline engine::Event<GameStateID> tweenOutEvent;

    // Shrinks the state's elements and runs _doAfterTweens SCALE_TWEEN_DURATION of real time
    // later, also while the game's time scale is 0.
    static void tweenOutAll(GameStateID _stateId, std::function<void()> _doAfterTweens);
    // The shared exit timer (made on first use, again after its object went with a scene).
    static Timer* uiTweenOutTimer();

    // Forgets the shared timer and the subscribed elements (per-run state).
    static void resetForNewRun();

    std::vector<GameStateID> tweenableStates;
    // Widgets whose anchors are recomputed once when the element starts; emptied then.
    std::vector<engine::Ref<engine::UiWidget>> widgetsToReanchor;
    bool ignorePerStateTweening = false;
    bool isManuallyTriggered = false;
    // Assigned in the layout, or made on the first animation (linear, 0.2 s).
    engine::Ref<engine::UiTweenScale> scaleTween;

    virtual bool isValidForStateBasedTweenIn() const;
    virtual void tweenIn();
    virtual void setOutImmediately();
    virtual void tweenOut();
    // The listener on tweenOutEvent: shrinks if the element belongs to that state.
    void tweenOut(GameStateID _stateId);

    bool isSetupDone() const { return !m_reanchorPending; }
    // Fills widgetsToReanchor with every widget on and below the element (layout preparation).
    void cacheWidgetsToAnchor();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorUITween"; }

protected:
    virtual void whenEnabled();
    virtual void onStartStep();
    virtual void whenDisabled();

private:
    void essentialTween(float _from, float _to);
    engine::Routine makeTweenThenReplay();
    // The direction asked for last: a tween-out asked for before the first tween has been
    // replayed must not be undone by that replay.
    float m_lastFrom = 0.0f;
    float m_lastTo = 1.0f;

    bool m_reanchorPending = false;

    static inline engine::Ref<Timer> s_uiTweenOutTimer;
};
