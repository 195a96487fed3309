#pragma once
// One demonstration of the one-button control: a second after it starts, the caption announces
// the press, half a second later the finger holds the button for two seconds and the character
// runs, then it lets go, the character turns round, and after a breath of 1.5 s it starts again.
// One round takes 4 s and repeats until the tutorial scene goes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class FingerTween;
class TouchPointTween;
class TutorialCharacter;

class Tutorial : public engine::Component {
public:
    enum class TutorialState { idle = 0, pressed = 1, inTransition = 2 };

    static constexpr float pressedDuration = 2.0f;
    static constexpr float rotatingDuration = 1.5f;
    static constexpr float startPressDuration = 0.5f;
    static constexpr float START_DELAY = 1.0f;

    // The caption's cues: the press is coming, the finger let go.
    engine::Event<> startPressEvent;
    engine::Event<> releaseEvent;

    engine::Ref<FingerTween> fingerTween;
    engine::Ref<TouchPointTween> touchPoint;
    engine::Ref<TutorialCharacter> character;

    float elapsed = 0.0f;
    TutorialState state = TutorialState::inTransition;
    bool started = false;

    void startTutorial();

    void start() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "Tutorial"; }

private:
    engine::Routine startAfterDelay();
    void press();
    void release();
};
