#pragma once
// The screen-transition cover: on InitiateStateChange a full-screen filled sprite wipes the
// screen closed in steps of `increment` a frame, fullHiddenEvent commits the state change while
// it is closed, and it wipes open again towards the other side. Going from the post-game screen
// to the pre-game screen the change is committed the moment the cover is full and the screen
// stays covered 0.6 s; any other change is committed 0.25 s after the cover is full. The waits
// run on real time, so a change made while the match is paused does not hang.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class UiSprite;
}

class FillUnfillSprite : public engine::Component {
public:
    static constexpr float LOGO_COVER_SECONDS = 0.6f;
    static constexpr float COMMIT_DELAY_SECONDS = 0.25f;

    // The screen is fully covered; the pending state change commits on it. The event belongs
    // to the application frame (which commits on it); the cover raises it.
    static engine::Event<>& fullHiddenEvent();

    // Swallows touches while the cover is up (optional).
    engine::Ref<engine::GameObject> inputBlocker;
    engine::Ref<engine::UiSprite> sprite;
    float increment = 0.1f;

    // The cover's fill now (0 when there is no sprite).
    float fill() const;
    bool isBusy() const;

    void onEnable() override;
    void onDisable() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "FillUnfillSprite"; }

private:
    void onInitiateStateChange();
    engine::Routine fillRoutine();
    engine::Routine unfillRoutine(float _wait);
    void setFill(float _amount);
    void flipInvert();
    void setBlocker(bool _active);

    engine::RoutineHandle m_fill;
    engine::RoutineHandle m_unfill;
    float m_fillAmount = 0.0f;
};
