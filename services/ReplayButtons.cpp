/*
 * Passes one show or hide call on to every listed button, skipping references that are empty, so a
 * list with gaps still works.
 */
#include "services/ReplayButtons.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ReplayButtons)

void ReplayButtons::show() {
    for (auto& button : buttons) {
        if (WatchReplayButton* b = button.get()) {
            b->show();
        }
    }
}

void ReplayButtons::hide() {
    for (auto& button : buttons) {
        if (WatchReplayButton* b = button.get()) {
            b->hide();
        }
    }
}

void ReplayButtons::describe(engine::FieldVisitor& f) { f.field("buttons", buttons); }
