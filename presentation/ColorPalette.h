#pragma once
// One palette: an id and up to ten colours, one per role. Short palettes are allowed: the roles
// past the fourth entry fall back to background or primary, for reading and writing alike, so a
// themed widget can ask for any role of any palette.
#include "presentation/PaletteColor.h"
#include "presentation/PaletteID.h"

#include "engine/render/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

class ColorPalette {
public:
    // Entries every palette must have (background, primary, secondary, effect).
    static constexpr int REQUIRED_ENTRIES = 4;

    PaletteID id = PaletteID::Default;
    std::vector<engine::Color> colors;

    ColorPalette() = default;
    ColorPalette(PaletteID _id, std::vector<engine::Color> _colors);

    // The entry index a role reads: its own when present, else its fallback's.
    int entryFor(PaletteColor _role) const;
    // The role's colour through the fallbacks; magenta (and nothing worse) for a palette with
    // no entries at all.
    engine::Color get(PaletteColor _role) const;
    // Writes the entry the role reads (a missing role overwrites its fallback entry).
    void set(PaletteColor _role, engine::Color _color);

    engine::Color background() const { return get(PaletteColor::Background); }
    engine::Color primary() const { return get(PaletteColor::Primary); }
    engine::Color secondary() const { return get(PaletteColor::Secondary); }
    engine::Color effect() const { return get(PaletteColor::Effect); }
    engine::Color transparentBackground() const { return get(PaletteColor::TransparentBG); }
    engine::Color text() const { return get(PaletteColor::Text); }
    engine::Color panel() const { return get(PaletteColor::Panel); }
    engine::Color panelHighlight() const { return get(PaletteColor::PanelHighlight); }
    engine::Color backgroundDimmed() const { return get(PaletteColor::BackgroundDimmed); }
    engine::Color button() const { return get(PaletteColor::Button); }

    void setBackground(engine::Color _c) { set(PaletteColor::Background, _c); }
    void setPrimary(engine::Color _c) { set(PaletteColor::Primary, _c); }
    void setSecondary(engine::Color _c) { set(PaletteColor::Secondary, _c); }
    void setEffect(engine::Color _c) { set(PaletteColor::Effect, _c); }
    void setTransparentBackground(engine::Color _c) { set(PaletteColor::TransparentBG, _c); }
    void setText(engine::Color _c) { set(PaletteColor::Text, _c); }
    void setPanel(engine::Color _c) { set(PaletteColor::Panel, _c); }
    void setPanelHighlight(engine::Color _c) { set(PaletteColor::PanelHighlight, _c); }
    void setBackgroundDimmed(engine::Color _c) { set(PaletteColor::BackgroundDimmed, _c); }
    void setButton(engine::Color _c) { set(PaletteColor::Button, _c); }

    ColorPalette duplicate() const { return *this; }

    // {"id": 3, "colors": ["#1B2A4A", "#F2F2F2CC", ...]}. A palette with fewer than four
    // entries is filled up from its first entry (or grey) and logged; a bad colour is logged
    // and read as grey. Nothing for a record without a valid id.
    static std::optional<ColorPalette> fromJson(const nlohmann::json& _record);
};

// "#RRGGBB" or "#RRGGBBAA" (the hash optional); nothing for anything else.
std::optional<engine::Color> parseHexColor(const std::string& _text);
