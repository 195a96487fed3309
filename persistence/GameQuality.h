#pragma once
// The graphics setting: high (the default) or low, remembered as the flag "quality". Applying it
// sets the engine's quality level and frame rate; every change is announced so decorations,
// effects and shaders can follow.
//
// Listeners read isUsingLowQuality() when they are made, subscribe to gameQualityChanged for
// later changes and unsubscribe when they go.
#include "persistence/BoolContainer.h"

#include "engine/core/Event.h"

#include <memory>
#include <string_view>

class GameQuality {
public:
    GameQuality() = delete;

    static constexpr int QUALITY_SHARED_LOW = 1;
    static constexpr int QUALITY_MOBILE_HIGH = 2;
    static constexpr int QUALITY_WEBGL_HIGH = 3; // browser builds; nothing here selects it
    static constexpr int LOW_FRAME_RATE = 30;
    static constexpr int HIGH_FRAME_RATE = 60;
    static constexpr std::string_view dataKey = "quality";

    // True when low quality is in force.
    static inline engine::Event<bool> gameQualityChanged;
    // The stored flag, loaded on first use (false on a fresh install).
    static inline std::unique_ptr<BoolContainer> qualityContainer;

    static bool isUsingLowQuality();
    // Stores and saves the flag at once, then raises gameQualityChanged with it.
    static void setUsingLowQuality(bool _useLowQuality);

    // Subscribes updateGraphicsLevel, then announces the stored choice so the engine and every
    // listener match it. Calling it again does not subscribe twice.
    static void initLevel();
    // Low: engine level 1 at 30 frames per second; high: level 2 at 60.
    static void updateGraphicsLevel(bool _useLowQuality);
    // Switches to the other setting.
    static void setNextQuality();
    static void clearListener();

    // Forgets the loaded flag and the subscription, as a new run would (tests).
    static void resetForNewRun();

private:
    static BoolContainer& container();
};
