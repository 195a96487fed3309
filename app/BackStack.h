#pragma once
// The back key: Escape (where the phone's back button lands too), a pad's Back button, and a
// pad's B button while a dialog-like element is open (elsewhere B is a seat's playing button).
// An open element gets the press through the callback it pushed; with none open the press
// becomes the bus command Back. After each press the key rests for TAP_COOLDOWN of real time.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <vector>

class BackStack : public engine::Component {
public:
    static constexpr float TAP_COOLDOWN = 0.5f;

    // Every accepted press, before it is handled.
    static inline engine::Event<> onPressEvent;
    // After Back was raised because no callback was registered.
    static inline engine::Event<> outOfCallbacksEvent;

    static BackStack* myInstance() { return s_myInstance.get(); }

    // Pushes a dialog's cancel handler; an empty callback is ignored.
    static void addCallback(std::function<void()> _callback);
    // Pops the top callback, if any. The element that pushed it pops it on every close path.
    static void cancelCurrentCallback();
    static void clearAllCallbacks();
    static int callbackCount();
    // Runs forceCooldown() on the back stack, if there is one.
    static void activateForcedCooldown();
    // Rests the back key for TAP_COOLDOWN without a press.
    void forceCooldown();

    bool isCoolingDown() const { return m_coolingDown; }
    float cooldownRemaining() const { return m_cooldownRemaining; }

    // Whether this frame's input holds a back press (the pad's B only while an element is open).
    static bool backPressedThisFrame();

    // Forgets the stack, the instance and the listeners (per-run state).
    static void resetForNewRun();

    void awake() override;
    void update() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "BackStack"; }

private:
    void handlePress();

    float m_cooldownRemaining = 0.0f;
    bool m_coolingDown = false;

    static inline engine::Ref<BackStack> s_myInstance;
    static inline std::optional<std::vector<std::function<void()>>> s_callbackStack;
};
