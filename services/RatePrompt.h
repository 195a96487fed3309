#pragma once
// Sets up the app-rating prompt at start-up: its manager object comes from the template
// "Common/RatePromptManager"; its failures become warnings in the log.
#include "services/RatePromptManager.h"

#include "engine/core/Ref.h"

class RatePrompt {
public:
    static constexpr const char* MANAGER_RESOURCE = "Common/RatePromptManager";

    static void initialize();
    static void onRatePromptFailed(RatePromptManager::Error _error);
    static RatePromptManager* manager() { return s_manager.get(); }
    static void resetForNewRun() { s_manager.reset(); }

private:
    static inline engine::Ref<RatePromptManager> s_manager;
};

// Where the rating package's own debug output goes: nowhere.
class RatePromptDebug {
public:
    template <class T>
    static void Log(const T&) {}
};
