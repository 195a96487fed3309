#pragma once
// Runs the game's start-up sequence once, in a fixed order, when the menu scene's content is
// created; then announces completion. Components that need initialized services subscribe to
// initializationCompleteEvent or queue themselves with initializeWhenDone.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "persistence/BoolContainer.h"
#include "persistence/IntContainer.h"
#include "util/SceneActions.h"

#include <functional>
#include <memory>
#include <vector>

class GameInitialization : public engine::Component {
public:
    static constexpr const char* PATH_START_COUNT_DATA = "StartCount";
    static constexpr const char* PATH_TUTORIAL_COMPLETION_DATA = "TutorialPlayed";

    static inline std::unique_ptr<IntContainer> gameStartCountData;
    static inline std::unique_ptr<BoolContainer> tutorialCompletionData;
    // Listeners waiting for the end of start-up; none once the start-up component is gone.
    static inline std::unique_ptr<engine::Event<>> initializationQueue;
    // Raised once, at the end of the start-up sequence.
    static inline engine::Event<> initializationCompleteEvent;

    // False until the sequence has raised initializationCompleteEvent.
    static bool isInitialized() { return s_isInitialized; }
    // 1 on the first run after installation, 2 on the second, ...; 0 before start-up.
    static int gameStartCount();
    static bool isTutorialCompleted();
    // Stores the flag and saves it at once.
    static void setTutorialCompleted(bool _completed);

    // After start-up, or from inside the completion event: calls the listener now (a queue read
    // once would never call it). Before: queues it for the completion event.
    template <class T>
    static void initializeWhenDone(T* _target, void (T::*_method)()) {
        if (!initializationQueue) {
            initializationQueue = std::make_unique<engine::Event<>>();
        }
        if (s_isInitialized || s_completionRaised) {
            (_target->*_method)();
        } else {
            initializationQueue->add(_target, _method);
        }
    }
    static void initializeWhenDone(const void* _key, std::function<void()> _listener);
    template <class T>
    static void removeListenerFromInitialization(T* _target, void (T::*_method)()) {
        if (initializationQueue) {
            initializationQueue->remove(_target, _method);
        }
    }
    static void removeListenerFromInitialization(const void* _key);
    static void triggerAllQueuedInitializations();
    // Applies the stored graphics quality before the first scene (no caller in the game).
    static void initBeforeMainScene();

    // Bound in the scene: run once start-up is complete, in this order.
    SceneActionList targetsToRunWhenDone;
    // The menu UI's root object.
    engine::Ref<engine::GameObject> uiRoot;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

    // Forgets every static of start-up (records, queue, flags) so a fresh engine can boot again
    // in the same process (tests). The game itself never calls it.
    static void resetForNewRun();

private:
    void runStartUpSequence();

    std::vector<char> m_targetKeys;
    bool m_isDuplicate = false;
    static inline bool s_isInitialized = false;
    // The completion event is being (or has been) raised: late listeners run at once.
    static inline bool s_completionRaised = false;
};
