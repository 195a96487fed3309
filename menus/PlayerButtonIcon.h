#pragma once
// The icon on a seat control: a person, the computer, or the empty seat. In a match a person's
// icon turns into the forward arrow; the computer and the empty icons stay as they are.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerButtonIcon : public engine::Component {
public:
    engine::Ref<engine::GameObject> rootObject;
    // Found as the children "Human", "AI", "Empty" and "Forward" unless set.
    engine::Ref<engine::GameObject> objectHuman;
    engine::Ref<engine::GameObject> objectEmpty;
    engine::Ref<engine::GameObject> objectAI;
    engine::Ref<engine::GameObject> objectForward;
    engine::Ref<engine::GameObject> currentIcon;
    engine::Ref<engine::GameObject> currentMenuIcon;

    void setHuman();
    void setAI();
    void setEmpty();
    void showMenuIcons();
    void showInGameIcons();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PlayerButtonIcon"; }

private:
    void initialize();
    void setIcon(engine::GameObject* _icon);
    void setMenuIcon(engine::GameObject* _icon);
    void followStates(bool _on);
};
