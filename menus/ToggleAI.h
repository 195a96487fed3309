#pragma once
// A seat widget's computer-control switch: shown while the seat has a player and the menus are
// up, hidden in a match and put away at once on the key-binding screen. Its two states read and
// write the seat's player's computer-control flag.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OptionToggle;
class Player;
class VelkorUITween;

class ToggleAI : public engine::Component {
public:
    engine::Ref<OptionToggle> toggleControl;
    engine::Ref<engine::GameObject> toggleContainer;
    engine::Ref<engine::GameObject> backgroundObject;
    engine::Ref<VelkorUITween> tweener;

    // The seat's player; none while the seat is empty. The seat widget sets it on every join and
    // leave and then calls onPlayerChange.
    engine::Ref<Player> player;

    bool isAiControlled() const;
    void setAiControlled(bool _value);

    void show();
    void hide();
    void showAIToggle();
    void hideAIToggle();
    void hideForKeybinding();
    void restoreForMenu();
    void onPlayerChange();

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ToggleAI"; }

private:
    void subscribe(bool _on);
};
