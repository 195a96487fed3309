/*
 * Keeps a seat's button picture, label and background in step with the player who holds the seat.
 * The seat's change event leads to onPlayerChange(), which moves the button listeners from the old
 * player to the new one and redraws everything. Presses from the followed input then swap the
 * sprites. While keys are being bound the seat takes on a temporary look, and
 * resetToRegularMenuLayout() undoes it; the same method does the first set-up once the game has
 * initialized.
 */
#include "menus/ControllerVisuals.h"

#include "app/GameInitialization.h"
#include "app/StateBinding.h"
#include "input/PlayerInput.h"
#include "match/Player.h"
#include "menus/PlayerButtonIcon.h"
#include "menus/PlayerSelectScript.h"
#include "menus/SeatHooks.h"
#include "uikit/ButtonBGTween.h"
#include "uikit/ButtonSubSprite.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Unattended.h"
#include "engine/ui/UiLabel.h"

#include <cctype>

BB_REGISTER_COMPONENT(ControllerVisuals)

std::string ControllerVisuals::shownName(std::string_view _objectName) {
    // Walks back over the trailing digits and puts a space before them if a letter precedes:
    // "Player12" becomes "Player 12". A name with no digits at the end, of digits alone, or with
    // the space already there stays as it is. The cast matters because std::isdigit is undefined
    // for negative char values.
    std::size_t digits = _objectName.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(_objectName[digits - 1]))) {
        --digits;
    }
    std::string shown(_objectName);
    if (digits > 0 && digits < _objectName.size() && std::isalpha(static_cast<unsigned char>(_objectName[digits - 1]))) {
        shown.insert(digits, 1, ' ');
    }
    return shown;
}

void ControllerVisuals::awake() {
    engine::GameObject& self = gameObject();
    if (!controller) {
        controller = self.getComponentInParent<PlayerSelectScript>(true);
    }
    if (!iconHandler) {
        iconHandler = self.getComponentInChildren<PlayerButtonIcon>(true);
    }
    if (!buttonBGTween) {
        buttonBGTween = self.getComponentInChildren<ButtonBGTween>(true);
    }
    // Sprites assigned beforehand are kept; the children are searched only when the list is empty.
    if (spriteVariants.empty()) {
        for (ButtonSubSprite* sprite : self.getComponentsInChildren<ButtonSubSprite>(true)) {
            spriteVariants.emplace_back(sprite);
        }
    }
    if (ButtonBGTween* bg = buttonBGTween.get()) {
        // Starts hidden without animation, so the first player to arrive brings the background in
        // from nothing.
        bg->setHiddenOutImmediate();
    }
    if (PlayerSelectScript* seat = controller.get()) {
        seat->playerChangedEvent.remove(this, &ControllerVisuals::onPlayerChange);
        seat->playerChangedEvent.add(this, &ControllerVisuals::onPlayerChange);
    }
}

void ControllerVisuals::start() {
    // After every picture below has found its parts; the state tree comes with start-up.
    GameInitialization::initializeWhenDone(this, &ControllerVisuals::resetToRegularMenuLayout);
}

void ControllerVisuals::onDestroy() {
    // Needed for an object destroyed before initialization has finished, whose callback would
    // otherwise still be waiting.
    GameInitialization::removeListenerFromInitialization(this, &ControllerVisuals::resetToRegularMenuLayout);
    if (PlayerSelectScript* seat = controller.get()) {
        seat->playerChangedEvent.remove(this, &ControllerVisuals::onPlayerChange);
    }
    followKeybinding(false);
    follow(trackedPlayer.get(), false);
}

void ControllerVisuals::followKeybinding(bool _on) {
    seathooks::followKeybindScreen(this, &ControllerVisuals::setToKeybindStateLayout,
                                   &ControllerVisuals::resetToRegularMenuLayout, _on);
}

void ControllerVisuals::follow(Player* _player, bool _on) {
    seathooks::followButton(_player ? _player->input.get() : nullptr, this, &ControllerVisuals::onPress,
                            &ControllerVisuals::onRelease, _on);
}

void ControllerVisuals::onPlayerChange() {
    Player* tracked = trackedPlayer.get();
    // Must happen while trackedPlayer still names the old player, since nothing else remembers
    // whose button was followed.
    follow(tracked, false);
    Player* now = controller ? controller->player() : nullptr;
    if (ButtonBGTween* bg = buttonBGTween.get()) {
        // The background moves only when the seat turns from empty to taken or back. If one player
        // replaces another, or the same one changes hands, just the icon and label are redrawn.
        if (!tracked && now) {
            bg->tweenIn();
        } else if (tracked && !now) {
            bg->tweenOut();
        }
    }
    trackedPlayer = now;
    refreshLook(now);
    follow(now, true);
    // The new player's button may already be down, and no press event would come for that, so the
    // sprites are set from the present state.
    refreshInputVisual();
}

// Icon and label are each optional; whichever is present is updated.
void ControllerVisuals::refreshLook(const Player* _player) {
    PlayerButtonIcon* icon = iconHandler.get();
    engine::UiLabel* text = label.get();
    if (!_player) {
        if (icon) {
            icon->setEmpty();
        }
        if (text) {
            text->setText(EMPTY_TEXT);
        }
        return;
    }
    if (icon) {
        if (_player->aiControlled()) {
            icon->setAI();
        } else {
            icon->setHuman();
        }
    }
    if (text) {
        text->setText(shownName(_player->gameObject().name()));
    }
}

void ControllerVisuals::showPressed(bool _pressed) {
    // Nobody looks at the seats (the match simulator): the computer's presses swap no pictures.
    if (engine::Unattended::on()) {
        return;
    }
    for (auto it = spriteVariants.rbegin(); it != spriteVariants.rend(); ++it) {
        if (ButtonSubSprite* sprite = it->get()) {
            if (_pressed) {
                sprite->showPressed();
            } else {
                sprite->showReleased();
            }
        }
    }
}

void ControllerVisuals::onPress() { showPressed(true); }

void ControllerVisuals::onRelease() { showPressed(false); }

void ControllerVisuals::refreshInputVisual() {
    const Player* p = trackedPlayer.get();
    const PlayerInput* input = p ? p->input.get() : nullptr;
    // An empty seat, or a player without input, shows the released picture.
    showPressed(input && input->isPressed());
}

void ControllerVisuals::setToKeybindStateLayout() {
    GameStateID leaf{};
    // Acts only if the key binding state really is the current leaf; with no current leaf, or
    // another one, the look stays unchanged.
    if (!currentLeafStateId(leaf) || leaf != GameStateID::KeybindState) {
        return;
    }
    if (ButtonBGTween* bg = buttonBGTween.get()) {
        // Hidden first so that the tween plays from its beginning on a seat whose background was
        // already showing.
        bg->setHiddenOutImmediate();
        bg->tweenIn();
    }
    m_keybindLook = true;
    if (PlayerButtonIcon* icon = iconHandler.get()) {
        // Shown even on empty and computer seats; refreshLook() puts the right icon back on the
        // way out.
        icon->setHuman();
    }
}

void ControllerVisuals::resetToRegularMenuLayout() {
    // Hooked up here and not in awake(), because the states exist only after initialization.
    followKeybinding(true);
    // An empty seat only looked taken while the keys were bound: its background goes again.
    if (m_keybindLook && !trackedPlayer) {
        // onPlayerChange() below sees an empty seat before and after and so would not tween, which
        // leaves the background to be sent out here.
        if (ButtonBGTween* bg = buttonBGTween.get()) {
            bg->tweenOut();
        }
    }
    // Cleared so that another reset does not send the background out a second time.
    m_keybindLook = false;
    onPlayerChange();
}

void ControllerVisuals::describe(engine::FieldVisitor& f) {
    // trackedPlayer and m_keybindLook are not listed: both are worked out at run time from the
    // seat and the state.
    f.field("label", label);
    f.field("buttonBGTween", buttonBGTween);
    f.field("iconHandler", iconHandler);
    f.field("spriteVariants", spriteVariants);
    f.field("controller", controller);
}
