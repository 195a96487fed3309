/*
 * Turns the pad that GamepadSeats holds for a seat into label text, and does so again on each
 * seatsChangedEvent from start until onDestroy. awake has to settle the label, container and seat
 * number first, because updatePadLabel reads all three.
 */
#include "menus/PadButtonLabel.h"

#include "input/GamepadSeats.h"
#include "menus/PlayerSelectScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"

BB_REGISTER_COMPONENT(PadButtonLabel)

std::string PadButtonLabel::textFor(int _pad) { return _pad < 0 ? std::string() : GamepadSeats::buttonName(_pad); }

void PadButtonLabel::awake() {
    if (!label) {
        label = gameObject().getComponentInChildren<engine::UiLabel>(true);
    }
    if (!container) {
        container = label ? &label->gameObject() : &gameObject();
    }
    if (const PlayerSelectScript* seat = gameObject().getComponentInParent<PlayerSelectScript>(true)) {
        playerIndex = seat->index;
    }
}

void PadButtonLabel::start() {
    // Removing before adding keeps one subscription if start runs again.
    GamepadSeats::seatsChangedEvent.remove(this, &PadButtonLabel::updatePadLabel);
    GamepadSeats::seatsChangedEvent.add(this, &PadButtonLabel::updatePadLabel);
    // Picks up a pad that took the seat before the subscription existed.
    updatePadLabel();
}

void PadButtonLabel::onDestroy() { GamepadSeats::seatsChangedEvent.remove(this, &PadButtonLabel::updatePadLabel); }

void PadButtonLabel::updatePadLabel() {
    const std::string text = textFor(GamepadSeats::padOf(playerIndex));
    if (engine::UiLabel* l = label.get()) {
        l->setText(text);
    }
    // This component's own object is never switched here, even when it is the fallback container.
    if (engine::GameObject* shown = container.get(); shown && shown != &gameObject()) {
        shown->setActive(!text.empty());
    }
}

void PadButtonLabel::describe(engine::FieldVisitor& f) {
    f.field("label", label);
    f.field("container", container);
    f.field("playerIndex", playerIndex);
}
