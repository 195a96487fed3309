#pragma once
// A label wearing one of the shared text styles (font, size, colours, gradient, effect). Each
// part can be kept as the label has it (the override flags). Enabling restyles it only when the
// palette changed since the last enable; every palette change while enabled restyles it.
#include "uikit/LabelStyle.h"
#include "uikit/ThemedWidget.h"
#include "uikit/VelkorLabelStyleID.h"

#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {
class UiLabel;
}

class VelkorLabel : public ThemedWidget {
public:
    using Style = VelkorLabelStyleID;

    Style style = Style::Default;
    engine::Ref<engine::UiLabel> label;
    bool overrideColor = false;
    bool overrideGradient = false;
    bool overrideEffect = false;
    // The palette the style was last applied for on enable.
    std::optional<PaletteID> appliedPalette;

    // The toolkit label's enabled flag.
    bool labelEnabled() const;
    void setLabelEnabled(bool _enabled);

    void setText(const std::string& _text);
    void applyStyle(const LabelStyle& _style);
    void applySetStyle();
    void setDefaults() { applySetStyle(); }
    // Re-applies the style's colours, gradient and effect (the palette itself is not used).
    void themeSetup(const ColorPalette& _palette) override;

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorLabel"; }

protected:
    void setUpOnEnable(const ColorPalette& _palette) override { setUpIfPaletteChanged(appliedPalette, _palette); }

private:
    void applyLook(const LabelStyle& _style);
};
