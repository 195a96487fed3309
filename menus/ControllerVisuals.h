#pragma once
// The look of one seat control: its background slides in while the seat is taken, the label
// names the player (or "Empty"), the icon says person or computer, and the pressed and released
// pictures follow the player's own button live. On the key-binding screen every seat looks
// taken.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

class ButtonBGTween;
class ButtonSubSprite;
class Player;
class PlayerButtonIcon;
class PlayerSelectScript;
namespace engine {
class UiLabel;
}

class ControllerVisuals : public engine::Component {
public:
    static constexpr const char* EMPTY_TEXT = "Empty";

    // How a player's object name reads on the control: a number at its end stands apart from
    // the word ("Player1" shows as "Player 1"); other names show as they are.
    static std::string shownName(std::string_view _objectName);

    engine::Ref<engine::UiLabel> label;
    engine::Ref<ButtonBGTween> buttonBGTween;
    engine::Ref<PlayerButtonIcon> iconHandler;
    // Every pressed/released picture below the control, inactive ones too, unless set.
    std::vector<engine::Ref<ButtonSubSprite>> spriteVariants;
    // The seat; the one on this object or above it unless set.
    engine::Ref<PlayerSelectScript> controller;
    engine::Ref<Player> trackedPlayer;

    void onPlayerChange();
    void onPress();
    void onRelease();
    void setToKeybindStateLayout();
    void resetToRegularMenuLayout();
    void refreshInputVisual();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ControllerVisuals"; }

private:
    void refreshLook(const Player* _player);
    void showPressed(bool _pressed);
    void follow(Player* _player, bool _on);
    void followKeybinding(bool _on);

    bool m_keybindLook = false;
};
