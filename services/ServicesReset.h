#pragma once
// Forgets the platform services' process-wide state (build info, screenshot names, rating
// manager, store links, advert flag) so a new engine starts clean; resetAppForNewRun() calls it
// through the services' per-run owner.
void resetServicesForNewRun();
