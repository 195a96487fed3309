#pragma once
// The winner's cup on the post-game screen: hidden until the banner asks for it, never shown in
// low graphics quality, spinning slowly while it is up.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class CupDisplay : public engine::Component {
public:
    static inline engine::Event<> requestVisible;
    static inline engine::Event<> requestHidden;

    // The part that turns.
    engine::Ref<engine::Transform> rotateTarget;

    static void show() { requestVisible.raise(); }
    static void hide() { requestHidden.raise(); }

    void awake() override;
    void onDestroy() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;

    // Clears both requests for a fresh run.
    static void resetForNewRun();

private:
    void onShow();
    void onHide();
};
