/*
 * Copies a shared text style onto a toolkit label. applyStyle sets font, size and look, while a
 * theme change goes through applyLook alone and leaves font, size and height as they are. Both
 * take the style from DefaultValues by its id, and without a label they do nothing.
 */
#include "uikit/VelkorLabel.h"

#include "uikit/DefaultValues.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"

BB_REGISTER_COMPONENT(VelkorLabel)

bool VelkorLabel::labelEnabled() const {
    const engine::UiLabel* l = label.get();
    return l && l->enabled();
}

void VelkorLabel::setLabelEnabled(bool _enabled) {
    if (engine::UiLabel* l = label.get()) {
        l->setEnabled(_enabled);
    }
}

void VelkorLabel::setText(const std::string& _text) {
    if (engine::UiLabel* l = label.get()) {
        l->setText(_text);
    }
}

void VelkorLabel::applyLook(const LabelStyle& _style) {
    engine::UiLabel* l = label.get();
    if (!l) {
        return;
    }
    if (!overrideColor) {
        l->color = _style.textColor;
    }
    // The flag and both colours go together, so an overridden gradient never mixes with the
    // style's.
    if (!overrideGradient) {
        l->gradient = _style.isGradientColor;
        l->gradientTop = _style.gradientTop;
        l->gradientBottom = _style.gradientBottom;
    }
    if (!overrideEffect) {
        l->effect = _style.effectStyle;
        l->effectDistance = _style.effectParameters;
        l->effectColor = _style.effectColor;
    }
}

void VelkorLabel::applyStyle(const LabelStyle& _style) {
    engine::UiLabel* l = label.get();
    if (!l) {
        return;
    }
    l->font = _style.dynamicFont;
    l->fontSize = _style.fontSize;
    applyLook(_style);
    // A label without anchors, or one whose overflow mode resizes its height, starts at one line
    // of text: a font size of 32 gives a height of 32. An anchored label in another overflow mode
    // keeps its height.
    if (!l->isAnchored() || l->overflow == engine::UiLabel::Overflow::ResizeFreely ||
        l->overflow == engine::UiLabel::Overflow::ResizeHeight) {
        l->height = static_cast<float>(_style.fontSize);
    }
}

void VelkorLabel::applySetStyle() { applyStyle(DefaultValues::getLabelStyle(style)); }

void VelkorLabel::themeSetup(const ColorPalette&) { applyLook(DefaultValues::getLabelStyle(style)); }

void VelkorLabel::awake() {
    if (!label) {
        label = gameObject().getComponent<engine::UiLabel>();
    }
}

void VelkorLabel::describe(engine::FieldVisitor& f) {
    f.field("style", style);
    f.field("label", label);
    f.field("overrideColor", overrideColor);
    f.field("overrideGradient", overrideGradient);
    f.field("overrideEffect", overrideEffect);
}
