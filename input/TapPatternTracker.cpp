/*
 * Recognises a rhythm of taps and pauses and raises patternCompletedEvent when it is finished. A
 * valid tap() goes to nextBeat(), which moves currentIndex on and starts a timer for the beat it
 * reaches. On a do beat the next tap must come before the timer runs out; on an avoid beat the
 * timer must run out untouched and then calls nextBeat() itself. A miss starts a cooldown during
 * which taps do not count. isTrackingDisabled and the event are static, so trackers share them.
 */
#include "input/TapPatternTracker.h"

#include "app/AllStates.h"
#include "app/DevOptionsState.h"
#include "app/OptionsState.h"
#include "app/VelkorGame.h"
#include "util/Timer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiPressArea.h"

BB_REGISTER_COMPONENT(TapPatternTracker)
BB_REGISTER_UI_METHOD(TapPatternTracker, tap)
BB_REGISTER_UI_METHOD(TapPatternTracker, UI_enableTracking)
BB_REGISTER_UI_METHOD(TapPatternTracker, UI_disableTracking)

namespace {
constexpr int PATTERN_LENGTH = 8;

// The options screen opens the developer screen at once when the rhythm is complete.
const int s_devAccessKey = 0;
void openDevOptionsFromOptions() {
    VelkorGame* game = VelkorGame::Instance();
    if (game && AllStates::optionsState && AllStates::devOptionsState &&
        game->currentState() == AllStates::optionsState) {
        VelkorGame::goToState(AllStates::devOptionsState, false, true);
    }
}
} // namespace

// The access code of the developer screen. It lives here and nowhere else.
void TapPatternTracker::buildPattern() {
    // Slot 0 stays null because the first tap only starts the rhythm and moves straight on to slot
    // 1.
    beats.clear();
    beats.resize(PATTERN_LENGTH);
    beats[1] = std::make_unique<DoBeat>(0.6f);
    beats[2] = std::make_unique<DoBeat>(0.6f);
    beats[3] = std::make_unique<AvoidBeat>(0.7f);
    beats[4] = std::make_unique<DoBeat>(0.5f);
    beats[5] = std::make_unique<AvoidBeat>(0.7f);
    beats[6] = std::make_unique<DoBeat>(0.5f);
    beats[7] = std::make_unique<DoBeat>(0.6f);
    beatCount = PATTERN_LENGTH;
}

void TapPatternTracker::awake() {
    isTrackingDisabled = true;
    // The address of s_devAccessKey identifies the handler, so removing it first keeps a single
    // one however many trackers awake.
    patternCompletedEvent.remove(&s_devAccessKey);
    patternCompletedEvent.add(&s_devAccessKey, openDevOptionsFromOptions);
    if (auto* area = gameObject().getComponent<engine::UiPressArea>()) {
        area->onClick.remove(this, &TapPatternTracker::tap);
        area->onClick.add(this, &TapPatternTracker::tap);
    }
}

void TapPatternTracker::onDestroy() {
    if (auto* area = gameObject().getComponent<engine::UiPressArea>()) {
        area->onClick.remove(this, &TapPatternTracker::tap);
    }
}

void TapPatternTracker::tap() {
    if (!timer.get()) {
        Timer* made = Timer::create();
        made->transform().setParent(&transform());
        made->ignoreTimeScale = true;
        made->gameObject().setName("TapPatternTimer");
        timer = made;
    }
    Timer* t = timer.get();
    if (!isCoolingDown && !isTrackingDisabled) {
        if (beats.empty()) {
            buildPattern();
        }
        if (t->isRunning()) {
            const TapPatternBeat* beat = currentIndex < beatCount ? beats[currentIndex].get() : nullptr;
            if (beat && beat->isAvoidBeat()) {
                failAndResetPattern();
                return;
            }
        } else {
            // No timer running means no rhythm is under way, so this tap counts as the first.
            currentIndex = 0;
        }
        nextBeat();
    } else if (t->isRunning()) {
        // Reached by a tap during the cooldown, which starts the wait over, or by one after
        // tracking was disabled in mid-rhythm.
        failAndResetPattern();
    }
}

void TapPatternTracker::enableTracking() { isTrackingDisabled = false; }
void TapPatternTracker::disableTracking() { isTrackingDisabled = true; }
void TapPatternTracker::UI_enableTracking() { enableTracking(); }
void TapPatternTracker::UI_disableTracking() { disableTracking(); }

void TapPatternTracker::nextBeat() {
    // tap() has checked this already, but an avoid beat's timer also calls nextBeat(), and
    // tracking may have been disabled while it ran.
    if (isTrackingDisabled) {
        failAndResetPattern();
        return;
    }
    stopTimer();
    currentIndex += 1;
    // Moving past the last slot completes the rhythm: with 8 slots, the tap that takes the index
    // from 7 to 8 raises the event.
    if (currentIndex >= beatCount) {
        patternCompletedEvent.raise();
        clearCooldown();
        return;
    }
    const TapPatternBeat* beat = beats[currentIndex].get();
    if (!beat) {
        failAndResetPattern();
        return;
    }
    startTimer(beat->duration,
               beat->isAvoidBeat() ? &TapPatternTracker::nextBeat : &TapPatternTracker::failAndResetPattern);
}

void TapPatternTracker::failAndResetPattern() {
    isCoolingDown = true;
    startTimer(FAIL_COOLDOWN, &TapPatternTracker::clearCooldown);
}

void TapPatternTracker::clearCooldown() {
    // Runs when the cooldown ends and after a success, so both leave index 0 and a stopped timer
    // for the next first tap.
    stopTimer();
    isCoolingDown = false;
    currentIndex = 0;
}

void TapPatternTracker::stopTimer() {
    if (Timer* t = timer.get()) {
        t->resetClear();
    }
}

void TapPatternTracker::startTimer(float _duration, void (TapPatternTracker::*_handler)()) {
    if (Timer* t = timer.get()) {
        t->setTimer(_duration, this, _handler, false);
    }
}
