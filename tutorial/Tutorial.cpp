/*
 * Runs the demonstration as a loop of timed states: a pause before the press, the press, and the
 * turn after it. After the start delay, startTutorial sets the loop going and update advances it,
 * with one elapsed counter that is zeroed at each change of state. The finger, the touch mark and
 * the character are driven from here, while captions follow the two events.
 */
#include "tutorial/Tutorial.h"

#include "tutorial/FingerTween.h"
#include "tutorial/TouchPointTween.h"
#include "tutorial/TutorialCharacter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

BB_REGISTER_COMPONENT(Tutorial)

void Tutorial::start() { startRoutine(startAfterDelay()); }

engine::Routine Tutorial::startAfterDelay() {
    co_await engine::wait::seconds(START_DELAY);
    startTutorial();
}

void Tutorial::startTutorial() {
    // The character gets the same durations as the states, so its run and its turn fill them
    // exactly.
    if (TutorialCharacter* c = character.get()) {
        c->moveDuration = pressedDuration;
        c->rotateDuration = rotatingDuration;
        c->setEnabled(true);
    }
    started = true;
    elapsed = 0.0f;
    state = TutorialState::inTransition;
    startPressEvent.raise();
}

void Tutorial::update() {
    if (FingerTween* finger = fingerTween.get()) {
        // Written before the timers below, so the finger learns of a change of state one frame
        // later.
        finger->isPressed = state == TutorialState::pressed;
    }
    if (!started) {
        return;
    }
    elapsed += engine::Time::deltaTime();
    // One step may follow another in the same frame, in this order.
    if (state == TutorialState::idle && elapsed >= rotatingDuration) {
        // From here 0.5 s pass until press, 2 s until release and 1.5 s back to this point, 4 s in
        // all.
        elapsed = 0.0f;
        state = TutorialState::inTransition;
        startPressEvent.raise();
    }
    if (state == TutorialState::inTransition && elapsed >= startPressDuration) {
        press();
    }
    if (state == TutorialState::pressed && elapsed >= pressedDuration) {
        release();
    }
}

void Tutorial::press() {
    elapsed = 0.0f;
    state = TutorialState::pressed;
    if (TouchPointTween* point = touchPoint.get()) {
        point->showPressed();
    }
    if (TutorialCharacter* c = character.get()) {
        c->press();
    }
}

void Tutorial::release() {
    elapsed = 0.0f;
    state = TutorialState::idle;
    if (TutorialCharacter* c = character.get()) {
        c->release();
    }
    if (TouchPointTween* point = touchPoint.get()) {
        point->showReleased();
    }
    releaseEvent.raise();
}

void Tutorial::describe(engine::FieldVisitor& f) {
    f.field("fingerTween", fingerTween);
    f.field("touchPoint", touchPoint);
    f.field("character", character);
}
