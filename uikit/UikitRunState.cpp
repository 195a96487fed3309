// The UI kit's per-run state.
#include "uikit/DefaultValues.h"
#include "uikit/DisplaySize.h"
#include "uikit/ScreenSizeFollower.h"
#include "uikit/QuitPrompt.h"
#include "uikit/VelkorButton.h"
#include "uikit/VelkorDialogUIRoot.h"
#include "uikit/VelkorLog.h"
#include "uikit/VelkorTransparentBackground.h"
#include "uikit/VelkorUITween.h"
#include "util/RunState.h"

namespace {
// Registers the kit's static state under one name: a list that says of what kind each static is,
// and a function that resets them. As a namespace-scope object it is constructed during static
// initialisation, with no call from elsewhere. The names are plain strings that the compiler
// cannot check, so renaming a static means changing its entry by hand.
const RunState::Owner uikitRunState{"uikit",
                                    {
                                        RunState::event("VelkorLog::logUpdatedEvent", VelkorLog::logUpdatedEvent),
                                        RunState::field("VelkorLog::s_lines"),
                                        RunState::field("VelkorLog::s_followsEngineLog"),
                                        RunState::field("VelkorLog::s_writing"),
                                        RunState::setEachRun("VelkorLog::s_sinkGeneration"),
                                        RunState::event("VelkorUITween::tweenOutEvent", VelkorUITween::tweenOutEvent),
                                        RunState::handle("VelkorUITween::s_uiTweenOutTimer"),
                                        RunState::handle("DefaultValues::m_Instance"),
                                        RunState::event("DisplaySize::sizeChangedEvent", DisplaySize::sizeChangedEvent),
                                        RunState::event("ScreenSizeFollower::screenSizeChangedEvent",
                                                        ScreenSizeFollower::screenSizeChangedEvent),
                                        RunState::handle("VelkorButton::m_cooldown"),
                                        RunState::handle("VelkorTransparentBackground::s_instance"),
                                        RunState::handle("VelkorDialogUIRoot::dialogRoot"),
                                        RunState::handle("QuitPrompt::s_instance"),
                                    },
                                    [] {
                                        // The work goes through each class's own reset because
                                        // statics such as QuitPrompt::s_instance are private to
                                        // their class.
                                        VelkorLog::resetForNewRun();
                                        VelkorUITween::resetForNewRun();
                                        DefaultValues::resetForNewRun();
                                        DisplaySize::resetForNewRun();
                                        // Drops the shared cooldown timer, so the next run's first
                                        // press makes a timer of its own. This covers
                                        // SimpleEventDispatcher too, which uses the same timer and
                                        // has no static state.
                                        VelkorButton::resetForNewRun();
                                        VelkorTransparentBackground::resetForNewRun();
                                        VelkorDialogUIRoot::resetForNewRun();
                                        // Clears only the reference. The prompt's object is left
                                        // to go with its scene, and the next show finds no
                                        // instance and builds a new one.
                                        QuitPrompt::resetForNewRun();
                                    }};
} // namespace
