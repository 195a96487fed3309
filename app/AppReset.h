#pragma once
// Forgets the application frame's process-wide state (state tree, start-up records and flags,
// splash flag, pending state change) so a new engine can boot the game again in the same
// process. Tests call it between cases; the game itself never does.
void resetAppForNewRun();
