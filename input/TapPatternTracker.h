#pragma once
// Recognises a rhythm of taps on one control: each "do" beat is a window the next tap must fall
// in, each "avoid" beat a window that must pass without one. A wrong tap or a missed window locks
// the tracker for FAIL_COOLDOWN of real time, and every tap during the lock starts it again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

class Timer;

class TapPatternTracker : public engine::Component {
public:
    static constexpr float FAIL_COOLDOWN = 5.0f;

    struct TapPatternBeat {
        explicit TapPatternBeat(float _duration) : duration(_duration) {}
        virtual ~TapPatternBeat() = default;
        virtual bool isAvoidBeat() const = 0;
        float duration;
    };
    struct DoBeat final : TapPatternBeat {
        using TapPatternBeat::TapPatternBeat;
        bool isAvoidBeat() const override { return false; }
    };
    struct AvoidBeat final : TapPatternBeat {
        using TapPatternBeat::TapPatternBeat;
        bool isAvoidBeat() const override { return true; }
    };

    static inline engine::Event<> patternCompletedEvent;
    static inline bool isTrackingDisabled = false;

    // Slot 0 stays empty: the first tap only starts an attempt.
    std::vector<std::unique_ptr<TapPatternBeat>> beats;
    int beatCount = 0;
    int currentIndex = 0;
    engine::Ref<Timer> timer;
    bool isCoolingDown = false;

    void tap();
    static void enableTracking();
    static void disableTracking();
    // The same switches for scene wiring.
    void UI_enableTracking();
    void UI_disableTracking();
    void nextBeat();
    void failAndResetPattern();
    void clearCooldown();

    void awake() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "TapPatternTracker"; }

private:
    void buildPattern();
    void stopTimer();
    void startTimer(float _duration, void (TapPatternTracker::*_handler)());
};
