#pragma once
// Turns the platform's focus and background reports into one edge-triggered pair: the app is
// being left, the app is back. Focus loss and going to the background arrive together for one
// departure and raise suspendingAppEvent once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AppSuspension : public engine::Component {
public:
    static inline engine::Event<> suspendingAppEvent;
    static inline engine::Event<> resumingAppEvent;

    void leavingApp();
    void backInApp();
    bool appIsActive() const { return m_appIsActive; }

    static void resetForNewRun();

    void awake() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "AppSuspension"; }

private:
    void onFocus(bool _focused);
    void onPause(bool _paused);

    bool m_appIsActive = true;
};
