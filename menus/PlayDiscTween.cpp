#include "menus/PlayDiscTween.h"

#include "match/Team.h"
#include "match/Teams.h"
#include "menus/InstructionLabels.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(PlayDiscTween)

namespace {
using TweenOutListener = void (VelkorUITween::*)(GameStateID);
constexpr TweenOutListener kTweenOutListener = &VelkorUITween::tweenOut;

// The teams come with start-up, after the screen first shows.
bool teamsReady() { return Teams::get(TeamID::red) && Teams::get(TeamID::blue) && Teams::areTeamsReadyToPlay(); }
} // namespace

void PlayDiscTween::whenEnabled() {
    Team::teamStatusChanged.remove(this, &PlayDiscTween::onPlayersChanged);
    Team::teamStatusChanged.add(this, &PlayDiscTween::onPlayersChanged);
    if (isInitialized) {
        VelkorUITween::whenEnabled();
        return;
    }
    // The screen's exits shrink the disc from the first showing on.
    tweenOutEvent.add(this, kTweenOutListener);
    startRoutine(initializeStep());
}

// The start step would show the disc a second time; the enable step has it in hand.
void PlayDiscTween::onStartStep() {}

void PlayDiscTween::whenDisabled() {
    VelkorUITween::whenDisabled();
    Team::teamStatusChanged.remove(this, &PlayDiscTween::onPlayersChanged);
}

engine::Routine PlayDiscTween::initializeStep() {
    isInitialized = true;
    // Opposite to what the roster asks for, so the first show changes both.
    const bool ready = teamsReady();
    isDiscShown = !ready;
    isTextShown = ready;
    setOutImmediately();
    co_await engine::wait::nextFrame();
    show();
}

void PlayDiscTween::onPlayersChanged() { show(); }

void PlayDiscTween::tweenIn() { show(); }

void PlayDiscTween::tweenOut() { hide(); }

void PlayDiscTween::show() {
    if (teamsReady()) {
        if (!isDiscShown) {
            discIn();
        }
        isDiscShown = true;
        showText(false);
        return;
    }
    showText(true);
    if (isDiscShown) {
        discOut();
    }
    isDiscShown = false;
}

void PlayDiscTween::hide() {
    if (isDiscShown) {
        discOut();
    }
    isDiscShown = false;
    showText(false);
}

void PlayDiscTween::discIn() { VelkorUITween::tweenIn(); }

void PlayDiscTween::discOut() { VelkorUITween::tweenOut(); }

void PlayDiscTween::showText(bool _shown) {
    if (_shown == isTextShown) {
        return;
    }
    if (InstructionLabels* l = labels.get()) {
        if (_shown) {
            l->show();
        } else {
            l->hide();
        }
    }
    isTextShown = _shown;
}

void PlayDiscTween::describe(engine::FieldVisitor& f) {
    VelkorUITween::describe(f);
    f.field("labels", labels);
}
