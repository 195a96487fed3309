#pragma once
// Holds the palette every themed widget follows and announces each change. The bus command Foo
// steps to the next palette the library has (a developer aid).
#include "presentation/ColorPalette.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <optional>

class ThemeManager : public engine::Component {
public:
    static constexpr PaletteID DEFAULT_PALETTE = PaletteID::Default;

    // Raised with the new palette whenever the current palette is set.
    static inline engine::Event<const ColorPalette&> paletteChangedEvent;

    static ThemeManager* Instance() { return s_instance.get(); }
    // Start-up: makes the "ThemeManager" object if there is none (and an engine runs), then
    // makes the Default palette current.
    static void initialize();

    // Runs initialize() first while there is no manager. Never empty: with no library at all a
    // built-in palette stands in.
    static const ColorPalette& currentPalette();
    static void setCurrentPalette(const ColorPalette& _palette);
    // The next id after the current one that the library holds, wrapping after DarkGrey; the
    // current palette stays when the library holds no other.
    static void changePalette();

    // The library's palette, else the built-in look of that id (the Default look for any id
    // but Disabled).
    static ColorPalette paletteOrBuiltIn(PaletteID _id);

    // Forgets the manager and the current palette (per-run state).
    static void resetForNewRun();

    void awake() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "ThemeManager"; }

private:
    static inline engine::Ref<ThemeManager> s_instance;
    static inline std::optional<ColorPalette> m_currentPalette;
};
