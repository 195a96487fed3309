#pragma once
// Gives a screen's main button the key and pad focus whenever the screen appears, so Enter or
// a pad's A presses it without first walking to it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiPressArea;
}

class FocusOnEnable : public engine::Component {
public:
    engine::Ref<engine::UiPressArea> target;

    void onEnable() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "FocusOnEnable"; }

private:
    bool m_pending = false;
};
