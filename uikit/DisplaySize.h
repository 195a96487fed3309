#pragma once
// The UI's virtual size in landscape: as high as the UI root's active height, as wide as the
// screen's aspect makes it. Start-up gives it the root and computes it once; it is computed
// again whenever the window changes size or goes full screen.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class UiRoot;
} // namespace engine

class DisplaySize {
public:
    // Used while there is no root (or it was destroyed).
    static constexpr int DEFAULT_ACTIVE_HEIGHT = 720;

    engine::Ref<engine::UiRoot> uiRoot;
    float width = 1280.0f;
    float height = 720.0f;
    int widthInt = 1280;
    int heightInt = 720;

    // Raised when a calculation gives a different size (widgets sized from it follow).
    static inline engine::Event<> sizeChangedEvent;

    static DisplaySize& instance();
    // Start-up: the UI root on that object (else the main root) and the sizes for the screen now.
    static void initialize(engine::GameObject* _uiRootObject);

    // From the screen's pixel size now.
    void CalculateSize();
    // From a given pixel size (either orientation).
    void CalculateSize(int _screenWidth, int _screenHeight);

    // Back to the defaults, without a root (per-run state).
    static void resetForNewRun();
};
