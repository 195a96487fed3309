/*
 * Keeps one flag record, loaded on first use, and spreads its value through gameQualityChanged. A
 * change goes into the record, is saved and is then raised. The engine's own level follows as one
 * more subscriber, so a change reaches the engine only while the listener added by initLevel is in
 * place.
 */
#include "persistence/GameQuality.h"

#include "engine/render/QualitySettings.h"

namespace {
// Identity of updateGraphicsLevel on gameQualityChanged.
const char levelListenerKey = 0;
} // namespace

BoolContainer& GameQuality::container() {
    // The returned reference holds until resetForNewRun drops the record; the next call then
    // creates a new one.
    if (!qualityContainer) {
        qualityContainer = DataContainer::create<BoolContainer>(std::string(dataKey));
    }
    return *qualityContainer;
}

bool GameQuality::isUsingLowQuality() { return container().data; }

void GameQuality::setUsingLowQuality(bool _useLowQuality) {
    BoolContainer& record = container();
    record.data = _useLowQuality;
    record.save();
    gameQualityChanged.raise(record.data);
}

void GameQuality::initLevel() {
    gameQualityChanged.add(&levelListenerKey, [](bool low) { updateGraphicsLevel(low); });
    // The subscription above must come first, or this raise would not reach updateGraphicsLevel.
    gameQualityChanged.raise(isUsingLowQuality());
}

void GameQuality::updateGraphicsLevel(bool _useLowQuality) {
    const int level = _useLowQuality ? QUALITY_SHARED_LOW : QUALITY_MOBILE_HIGH;
    engine::QualitySettings::setQualityLevel(level, true);
    engine::QualitySettings::setTargetFrameRate(_useLowQuality ? LOW_FRAME_RATE : HIGH_FRAME_RATE);
}

void GameQuality::setNextQuality() { setUsingLowQuality(!isUsingLowQuality()); }

void GameQuality::clearListener() { gameQualityChanged.remove(&levelListenerKey); }

void GameQuality::resetForNewRun() {
    clearListener();
    qualityContainer.reset();
}
