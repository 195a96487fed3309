#pragma once
// The app-rating prompt's manager object. The desktop game has no store to rate it in, so it never
// prompts; it keeps the package's one failure broadcast so the game's handler stays wired.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class RatePromptManager : public engine::Component {
public:
    enum class Error { None = 0, NoStore = 1, NotConnected = 2 };
    static constexpr const char* MANAGER_NAME = "RatePromptManager";

    engine::Event<Error> failedEvent;

    static const char* errorName(Error _error);
    // Asking for a rating here reports that there is no store.
    void requestReview();
};
