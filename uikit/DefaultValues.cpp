/*
 * Serves one shared set of look values to the static getters, all of which go through Instance().
 * The first call loads the component from the resource, and readStyles() turns its authored list
 * into a fixed table of styles. If loading fails, a process-wide built-in object is returned
 * instead. describe() marks the table as stale, so the next Instance() call parses it again.
 */
#include "uikit/DefaultValues.h"

#include "util/ResourcesHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

#include <string>

BB_REGISTER_COMPONENT(DefaultValues)

namespace {
// Stands in when the resource is missing: never on a scene object, lives for the process.
DefaultValues& builtIn() {
    static DefaultValues values;
    return values;
}
} // namespace

const DefaultValues& DefaultValues::Instance() {
    if (!m_Instance) {
        m_Instance = ResourcesHelper::LoadTemplateComponent<DefaultValues>(RESOURCE_PATH);
        if (!m_Instance) {
            static bool warned = false;
            if (!warned) {
                warned = true;
                engine::log::error("UI kit: no DefaultValues in the resource \"DefaultValues\"; built-in looks used");
            }
            // The fallback is not stored in m_Instance, so every later call tries the resource
            // again and uses it once it loads.
            DefaultValues& fallback = builtIn();
            fallback.readStyles();
            return fallback;
        }
    }
    DefaultValues* values = m_Instance.get();
    if (!values->m_stylesRead) {
        values->readStyles();
    }
    return *values;
}

const LabelStyle& DefaultValues::getLabelStyleAt(int _index) {
    const DefaultValues& values = Instance();
    // Indices -1 and 10 both become 0, while 9 is the last one accepted.
    const int index = _index >= 0 && _index < LABEL_STYLE_COUNT ? _index : 0;
    return values.m_styles[static_cast<std::size_t>(index)];
}

void DefaultValues::readStyles() {
    m_stylesRead = true;
    // Filled with plain styles first, so entries the list does not reach hold no values from an
    // earlier read.
    m_styles.fill(LabelStyle{});
    if (!labelStyles.is_array()) {
        engine::log::error("UI kit: DefaultValues labelStyles is not a list");
        return;
    }
    if (labelStyles.size() != LABEL_STYLE_COUNT) {
        engine::log::warning("UI kit: DefaultValues has " + std::to_string(labelStyles.size()) +
                             " label styles, expects 10; the missing ones use the plain style");
    }
    // Stops at the shorter of the two: of 12 records the first 10 are used, while 7 records leave
    // entries 7 to 9 plain.
    for (std::size_t i = 0; i < labelStyles.size() && i < m_styles.size(); ++i) {
        m_styles[i] = LabelStyle::fromJson(labelStyles[i]);
    }
}

// Only the reference is dropped; the next look-up loads the resource again.
void DefaultValues::resetForNewRun() { m_Instance.reset(); }

void DefaultValues::describe(engine::FieldVisitor& f) {
    f.field("menuFont", menuFont);
    f.field("ingameFont", ingameFont);
    f.field("spriteAtlas", spriteAtlas);
    f.field("spriteAtlasPointFilter", spriteAtlasPointFilter);
    f.field("buttonBackgroundAtlas", buttonBackgroundAtlas);
    f.field("buttonBackgroundSpriteName", buttonBackgroundSpriteName);
    f.field("buttonBackgroundTintColor", buttonBackgroundTintColor);
    f.field("labelStyles", labelStyles);
    m_stylesRead = false;
}
