#pragma once
// The game's palettes, authored in the resource "ColorLibrary":
//   { "name": "ColorLibrary", "components": [ { "type": "ColorLibrary",
//     "palettes": [ {"id": 0, "colors": ["#1B2A4A", ...]}, ... ] } ] }
// The template is read, never instantiated.
#include "presentation/ColorPalette.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

class ColorLibrary : public engine::Component {
public:
    static constexpr const char* RESOURCE_PATH = "ColorLibrary";

    // The palette records as authored; read into paletteDictionary on the first look-up.
    nlohmann::json palettes = nlohmann::json::array();

    // The library component of the resource, loaded on first use; nullptr (and an error line
    // once) when the resource is missing.
    static ColorLibrary* Instance();
    // The palette with that id, or nullptr when the library lacks it.
    static const ColorPalette* getPalette(PaletteID _id);

    // This library's palette; the first of two records with one id wins (the other is logged).
    const ColorPalette* find(PaletteID _id);

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ColorLibrary"; }

    // A new run looks for the resource again.
    static void resetForNewRun() { m_loadTried = false; }

private:
    void buildDictionary();

    std::optional<std::map<PaletteID, ColorPalette>> m_paletteDictionary;
    static inline engine::Ref<ColorLibrary> m_Instance;
    // A missing library is looked for once per run, not on every colour asked for.
    static inline bool m_loadTried = false;
};
