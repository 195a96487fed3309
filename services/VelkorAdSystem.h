#pragma once
// The advert hooks. The game shows no adverts: nothing is ever preloaded or shown.
#include "engine/core/Component.h"

class VelkorAdSystem : public engine::Component {
public:
    static bool isAdCurrentlyShown() { return s_isAdCurrentlyShown; }
    static void setIsAdCurrentlyShown(bool _shown) { s_isAdCurrentlyShown = _shown; }
    static void initialize() {}
    static bool hasAdPreloaded() { return false; }
    static void show() {}
    static void resetForNewRun() { s_isAdCurrentlyShown = false; }

private:
    static inline bool s_isAdCurrentlyShown = false;
};
