#pragma once
// Forgets the platform services' process-wide state (build info, screenshot names, rating
// manager, store links, advert flag, date-timer clock) so a new engine starts clean. Tests call
// it between cases through resetAppForNewRun().
void resetServicesForNewRun();
