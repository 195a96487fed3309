#pragma once
// Swaps a button's released and pressed pictures (children "Released" and "Pressed" unless set).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ButtonSubSprite : public engine::Component {
public:
    engine::Ref<engine::GameObject> objectReleased;
    engine::Ref<engine::GameObject> objectPressed;

    void showPressed();
    void showReleased();

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ButtonSubSprite"; }

private:
    void show(bool _pressed);
};
