#pragma once
// A seat widget's computer-control switch: shown while the seat has a player and the menus are
// up, hidden in a match and put away at once on the key-binding screen. Its two states read and
// write the seat's player's computer-control flag.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OptionToggle;
class Player;
class PlayerSelectScript;
class VelkorUITween;

class ToggleAI : public engine::Component {
public:
    engine::Ref<OptionToggle> toggleControl;
    engine::Ref<engine::GameObject> toggleContainer;
    engine::Ref<engine::GameObject> backgroundObject;
    engine::Ref<VelkorUITween> tweener;

    // The seat widget; the one on this object or above it unless set. Its player is the one
    // switched, and every join, leave and hand-over there shows or hides the switch.
    engine::Ref<PlayerSelectScript> playerSelect;

    Player* player() const;

    bool isAiControlled() const;
    void setAiControlled(bool _value);

    void show();
    void hide();
    void showAIToggle();
    void hideAIToggle();
    void hideForKeybinding();
    void restoreForMenu();
    void onPlayerChange();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ToggleAI"; }

private:
    void hookStates();
    void subscribe(bool _on);
};
