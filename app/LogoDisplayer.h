#pragma once
// Slides the logo in from the left while the screen is fully covered on the way from the
// post-game screen back to the pre-game screen, at most once per post-game visit.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec3.hpp>

class LogoDisplayer : public engine::Component {
public:
    static constexpr float TWEEN_DURATION = 0.3f;

    // The logo widget.
    engine::Ref<engine::GameObject> logo;
    // An alpha tween on the logo; nothing plays it.
    engine::Ref<engine::GameObject> fadeIn;
    bool isAllowedToTween = false;

    // Prepares the slide-in and the subscriptions, then hides this object. Run once after
    // start-up (bound as one of the start-up's targets to run when done).
    void initialize();
    // Shows this object and plays the slide-in from the start.
    void tween();
    void onEnterPostGame();
    void onFullHidden();

    // The slide-in: logo local position from -> to over TWEEN_DURATION of real time.
    struct Slide {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        bool prepared = false;
    };
    const Slide& slideIn() const { return m_slideIn; }

    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

private:
    engine::Routine playSlide();

    Slide m_slideIn;
    engine::RoutineHandle m_playing;
};
