// The presentation's per-run state.
#include "presentation/CameraFollow.h"
#include "presentation/CupDisplay.h"
#include "presentation/ColorLibrary.h"
#include "presentation/EffectLibrary.h"
#include "presentation/ReplacementClips.h"
#include "presentation/ThemeManager.h"
#include "util/RunState.h"

namespace {
// Registers the presentation's static state under one owner: a list of named entries, and a
// function that prepares that state for a new run. Event entries pass the event object along with
// its name, while field and handle entries carry a name only, so a renamed static must be renamed
// here by hand. The function does not touch every listed entry itself: CupDisplay and
// GameDimmerQuad appear only in the list.
const RunState::Owner presentationRunState{"presentation",
                                           {
                                               RunState::field("CameraFollow::targets"),
                                               RunState::handle("ColorLibrary::m_Instance"),
                                               RunState::field("ColorLibrary::m_loadTried"),
                                               RunState::event("CupDisplay::requestVisible", CupDisplay::requestVisible),
                                               RunState::event("CupDisplay::requestHidden", CupDisplay::requestHidden),
                                               RunState::handle("EffectLibrary::s_instance"),
                                               RunState::handle("EffectLibrary::s_effectsRoot"),
                                               RunState::handle("GameDimmerQuad::s_instance"),
                                               RunState::handle("ReplacementClips::s_instance"),
                                               RunState::field("ReplacementClips::s_loadTried"),
                                               RunState::event("ThemeManager::paletteChangedEvent",
                                                               ThemeManager::paletteChangedEvent),
                                               RunState::handle("ThemeManager::s_instance"),
                                               RunState::field("ThemeManager::m_currentPalette"),
                                           },
                                           [] {
                                               // The targets are a static container, so entries
                                               // from the last run would otherwise still be there
                                               // for the next one.
                                               CameraFollow::targets.clear();
                                               ThemeManager::resetForNewRun();
                                               EffectLibrary::resetForNewRun();
                                               ColorLibrary::resetForNewRun();
                                               // Clears only the load-tried mark. A
                                               // ReplacementClips instance that still exists is
                                               // kept, and Init() loads the resource again only
                                               // when there is none.
                                               ReplacementClips::resetForNewRun();
                                           }};
} // namespace
