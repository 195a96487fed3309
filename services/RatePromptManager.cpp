/*
 * Answers a review request by raising NoStore at once, and turns error codes into text for the
 * log.
 */
#include "services/RatePromptManager.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(RatePromptManager)

const char* RatePromptManager::errorName(Error _error) {
    switch (_error) {
    case Error::None:
        return "None";
    case Error::NoStore:
        return "NoStore";
    case Error::NotConnected:
        return "NotConnected";
    }
    // Reached by a value outside the enum.
    return "Unknown";
}

void RatePromptManager::requestReview() { failedEvent.raise(Error::NoStore); }
