#pragma once
// A sprite with a darker variant of its own colour, for pressed and hover looks bound in scenes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class UiSprite;
}

class ColorVarianceSprite : public engine::Component {
public:
    static constexpr float DEFAULT_DARKER_VALUE_MULTIPLIER = 0.7f;

    engine::Ref<engine::UiSprite> sprite;
    engine::Color original = engine::colors::white;
    engine::Color altered = engine::colors::white;

    // The colour's HSV value times 0.7, hue and saturation kept, alpha 1.
    static engine::Color darker(const engine::Color& _color);
    // Takes the sprite's colour as the original and works out the darker one (layout preparation;
    // also run when the component wakes without an authored pair).
    void computeVariants();
    void tintOriginal();
    void tintAltered();

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ColorVarianceSprite"; }

private:
    bool m_authored = false;
};
