/*
 * Passes the reset of the process-wide state on to RunState.
 */
#include "app/AppReset.h"

#include "util/RunState.h"

void resetAppForNewRun() { RunState::resetAll(); }
