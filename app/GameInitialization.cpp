#include "app/GameInitialization.h"

#include "app/AllStates.h"
#include "app/PreGameState.h"
#include "app/StartupPlaceholders.h"
#include "app/VelkorGame.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "persistence/DataContainer.h"
#include "util/VelkorCurves.h"

#include <cstdint>
#include <limits>

BB_REGISTER_COMPONENT(GameInitialization)

namespace {
// Identity of triggerAllQueuedInitializations on the completion event.
const char triggerKey = 0;
} // namespace

int GameInitialization::gameStartCount() {
    return gameStartCountData ? gameStartCountData->data : 0;
}

bool GameInitialization::isTutorialCompleted() {
    return tutorialCompletionData && tutorialCompletionData->data;
}

void GameInitialization::setTutorialCompleted(bool _completed) {
    if (!tutorialCompletionData) {
        tutorialCompletionData = DataContainer::create<BoolContainer>(PATH_TUTORIAL_COMPLETION_DATA);
    }
    tutorialCompletionData->data = _completed;
    tutorialCompletionData->save();
}

void GameInitialization::initializeWhenDone(const void* _key, std::function<void()> _listener) {
    if (!initializationQueue) {
        initializationQueue = std::make_unique<engine::Event<>>();
    }
    if (s_isInitialized || s_completionRaised) {
        if (_listener) {
            _listener();
        }
    } else {
        initializationQueue->add(_key, std::move(_listener));
    }
}

void GameInitialization::removeListenerFromInitialization(const void* _key) {
    if (initializationQueue) {
        initializationQueue->remove(_key);
    }
}

void GameInitialization::triggerAllQueuedInitializations() {
    if (initializationQueue) {
        // Hold the list: a listener may queue or remove others meanwhile.
        const engine::Event<> queued = *initializationQueue;
        queued.raise();
    }
}

void GameInitialization::initBeforeMainScene() {
    startup::applyStoredQualityLevel();
}

void GameInitialization::awake() {
    runStartUpSequence();
}

void GameInitialization::runStartUpSequence() {
    // 1. A second copy (a scene loaded later) removes itself.
    if (s_isInitialized) {
        m_isDuplicate = true;
        engine::destroy(&gameObject());
        return;
    }
    // 2.
    startup::unlockAndShowCursor();
    // 3. The queue, with the scene's bound targets first.
    if (!initializationQueue) {
        initializationQueue = std::make_unique<engine::Event<>>();
    }
    // One key per entry, so each keeps its own place in the queue; onDestroy drops the queue
    // before this component goes.
    m_targetKeys = std::vector<char>(targetsToRunWhenDone.size());
    for (std::size_t i = 0; i < targetsToRunWhenDone.size(); ++i) {
        initializationQueue->add(&m_targetKeys[i], [this, i] { targetsToRunWhenDone.invoke(i); });
    }
    initializationCompleteEvent.remove(&triggerKey);
    initializationCompleteEvent.add(&triggerKey, [] { triggerAllQueuedInitializations(); });
    // 4.
    startup::initDisplayMetrics(uiRoot.get());
    // 5.
    startup::initTouchAreasAndKeyBindings();
    // 6.
    AllStates::initializeOutsideFieldInitializers();
    // 7.
    gameStartCountData = DataContainer::create<IntContainer>(PATH_START_COUNT_DATA);
    // 8.
    AllStates::setEntryState(AllStates::preGameState);
    // 9. Saved when this component starts. A count that has reached the top stays there.
    if (gameStartCountData->data < std::numeric_limits<std::int32_t>::max()) {
        gameStartCountData->data += 1;
    }
    // 10.
    tutorialCompletionData = DataContainer::create<BoolContainer>(PATH_TUTORIAL_COMPLETION_DATA);
    // 11.
    startup::initAudio();
    // 12.
    startup::initThemeManager();
    // 13.
    VelkorCurves::loadInstance();
    // 14. Enters the menu group and the pre-game state.
    VelkorGame::initialize();
    // 15.
    startup::loadTeams();
    // 16.
    startup::initEffectLibrary();
    // 17.
    startup::initScreenshotService();
    // 18.
    startup::initAnimationClipOverrides();
    // 19.
    startup::initShaderSetup();
    // 20.
    startup::cacheBallTemplate();
    // 21.
    startup::setUpRatePrompt();
    // 22. The loader's hideSplash first, then the others in subscription order.
    s_completionRaised = true;
    initializationCompleteEvent.raise();
    // 23.
    s_isInitialized = true;
}

void GameInitialization::start() {
    if (m_isDuplicate || !gameStartCountData) {
        return;
    }
    gameStartCountData->save();
}

void GameInitialization::onDestroy() {
    if (m_isDuplicate) {
        return; // the first copy's queue and subscription stay in force
    }
    initializationQueue.reset();
    initializationCompleteEvent.remove(&triggerKey);
}

void GameInitialization::describe(engine::FieldVisitor& f) {
    targetsToRunWhenDone.describe(f, "targetsToRunWhenDone");
    f.field("uiRoot", uiRoot);
}

void GameInitialization::resetForNewRun() {
    gameStartCountData.reset();
    tutorialCompletionData.reset();
    initializationQueue.reset();
    initializationCompleteEvent.clear();
    s_isInitialized = false;
    s_completionRaised = false;
}
