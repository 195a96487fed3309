#pragma once
// Disabled looks switched by a screen: a press area that stops taking touches, a label that
// shows another text in another colour, a sprite in another colour. Each remembers its own
// look when it wakes and puts it back on setEnabled().
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

#include <string>

namespace engine {
class UiLabel;
class UiPressArea;
class UiSprite;
} // namespace engine

class BaseDisabled : public engine::Component {
public:
    using engine::Component::setEnabled;
    // The name is spelled so in the scenes' bindings.
    virtual void setDisbaled() {}
    virtual void setEnabled() {}
};

class DisabledCollider : public BaseDisabled {
public:
    engine::Ref<engine::UiPressArea> m_collider;

    void setDisbaled() override;
    void setEnabled() override;
    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "DisabledCollider"; }
};

class DisabledLabel : public BaseDisabled {
public:
    engine::Ref<engine::UiLabel> m_label;
    std::string disabledText;
    engine::Color disabledColor{0.6f, 0.6f, 0.6f, 1.0f};
    std::string originalText;
    engine::Color original = engine::colors::white;

    void setDisbaled() override;
    void setEnabled() override;
    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "DisabledLabel"; }
};

class DisabledSprite : public BaseDisabled {
public:
    engine::Ref<engine::UiSprite> m_sprite;
    engine::Color disabledColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color original = engine::colors::white;

    void setDisbaled() override;
    void setEnabled() override;
    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "DisabledSprite"; }
};
