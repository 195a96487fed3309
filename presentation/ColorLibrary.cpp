/*
 * Loads the palette library on first use and answers look-ups by id from a map built out of the
 * authored JSON. The static getPalette goes through Instance to find, which builds the map once.
 */
#include "presentation/ColorLibrary.h"

#include "util/ResourcesHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

BB_REGISTER_COMPONENT(ColorLibrary)

ColorLibrary* ColorLibrary::Instance() {
    if (!m_Instance && !m_loadTried) {
        // Set before the load, so a failed attempt counts too and the error is logged once.
        m_loadTried = true;
        m_Instance = ResourcesHelper::LoadTemplateComponent<ColorLibrary>(RESOURCE_PATH);
        if (!m_Instance) {
            engine::log::error("themes: no ColorLibrary in the resource \"ColorLibrary\"; built-in colours used");
        }
    }
    return m_Instance.get();
}

const ColorPalette* ColorLibrary::getPalette(PaletteID _id) {
    ColorLibrary* library = Instance();
    return library ? library->find(_id) : nullptr;
}

const ColorPalette* ColorLibrary::find(PaletteID _id) {
    if (!m_paletteDictionary) {
        buildDictionary();
    }
    const auto it = m_paletteDictionary->find(_id);
    return it == m_paletteDictionary->end() ? nullptr : &it->second;
}

void ColorLibrary::buildDictionary() {
    // The map exists even if the list is bad, so later look-ups miss quietly instead of parsing
    // again.
    m_paletteDictionary.emplace();
    if (!palettes.is_array()) {
        engine::log::error("themes: ColorLibrary palettes is not a list");
        return;
    }
    for (const nlohmann::json& record : palettes) {
        std::optional<ColorPalette> palette = ColorPalette::fromJson(record);
        if (!palette) {
            continue;
        }
        const PaletteID id = palette->id;
        if (!m_paletteDictionary->emplace(id, std::move(*palette)).second) {
            engine::log::warning(std::string("themes: palette ") + paletteIdName(id) + " listed twice; the first kept");
        }
    }
}

void ColorLibrary::describe(engine::FieldVisitor& f) {
    f.field("palettes", palettes);
    // Drops the map so the next find rebuilds it from the current records; palette pointers handed
    // out earlier die with it.
    m_paletteDictionary.reset();
}
