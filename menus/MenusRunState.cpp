// The menus' per-run state.
#include "menus/PlayerSelectScript.h"
#include "util/RunState.h"

namespace {
// Registers the menus' run state: the seats' handle by name, and
// PlayerSelectScript::resetForNewRun as its reset function.
const RunState::Owner menusRunState{"menus",
                                    {
                                        RunState::handle("PlayerSelectScript::s_seats"),
                                    },
                                    &PlayerSelectScript::resetForNewRun};
} // namespace
