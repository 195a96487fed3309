#pragma once
// Forgets the game's process-wide state so a new engine can boot the game again in the same
// process, as on a first run. Tests call it between cases; the game itself never does.
//
// It clears and resets what every subsystem names in its <Folder>RunState.cpp (see
// util/RunState.h). A subsystem that adds a static event or field names it there, with the call
// that puts it back; the RunState test fails for a `static inline` that no owner names.
void resetAppForNewRun();
