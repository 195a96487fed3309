/*
 * Keeps one current colour palette for the whole program in static state and raises an event when
 * it is set. The component itself adds the bus command that steps to another palette; the palette
 * and its event work without it. Reads go through currentPalette(), which starts the manager on
 * demand, and writes go through setCurrentPalette(), which stores first and announces second.
 */
#include "presentation/ThemeManager.h"

#include "app/EventManager.h"
#include "app/StartupPlaceholders.h"
#include "presentation/ColorLibrary.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"

BB_REGISTER_COMPONENT(ThemeManager)

namespace {
// Stand-ins when the library is missing: readable, not pretty.
ColorPalette builtIn(PaletteID _id) {
    using engine::colors::fromHex;
    if (_id == PaletteID::Disabled) {
        return ColorPalette(_id, {fromHex(0x5A5A5A), fromHex(0xF0F0F0), fromHex(0x8A8A8A), fromHex(0xC8C8C8)});
    }
    // The requested id stays on the palette even when it gets the Default look, so changePalette()
    // still steps on from that id.
    return ColorPalette(_id, {fromHex(0x1B2A4A), fromHex(0xF4F1E8), fromHex(0xF2B134), fromHex(0x4FB0C6)});
}
} // namespace

void ThemeManager::initialize() {
    if (!s_instance) {
        // A manager already placed in a scene is adopted before a new one is made.
        s_instance = engine::findObjectOfType<ThemeManager>();
    }
    if (!s_instance && engine::Engine::current()) {
        engine::GameObject* object = engine::createObject("ThemeManager");
        object->markDontDestroyOnLoad();
        s_instance = object->addComponent<ThemeManager>();
    }
    // Runs even when no manager could be made, because the palette is static.
    setCurrentPalette(paletteOrBuiltIn(DEFAULT_PALETTE));
}

const ColorPalette& ThemeManager::currentPalette() {
    if (!s_instance) {
        initialize();
    }
    // Reached when a manager woke in a scene before initialize() ran; this fills the palette
    // without raising the event.
    if (!m_currentPalette) {
        m_currentPalette = paletteOrBuiltIn(DEFAULT_PALETTE);
    }
    return *m_currentPalette;
}

void ThemeManager::setCurrentPalette(const ColorPalette& _palette) {
    // Stored before the raise, so with a manager present a listener that calls currentPalette()
    // already sees the new palette.
    m_currentPalette = _palette;
    // Listeners get the stored copy, so a listener changing the palette again cannot pull the
    // argument from under the others.
    const ColorPalette announced = _palette;
    paletteChangedEvent.raise(announced);
}

void ThemeManager::changePalette() {
    const int current = static_cast<int>(currentPalette().id);
    // Starting at 1 and stopping below the count leaves out the current id. From the last id,
    // count - 1, step 1 gives count % count = 0, the first id.
    for (int step = 1; step < PALETTE_ID_COUNT; ++step) {
        const auto next = static_cast<PaletteID>((current + step) % PALETTE_ID_COUNT);
        if (const ColorPalette* palette = ColorLibrary::getPalette(next)) {
            setCurrentPalette(*palette);
            return;
        }
    }
    engine::log::info(std::string("themes: no palette besides ") + paletteIdName(currentPalette().id) +
                      " in the library; kept it");
}

ColorPalette ThemeManager::paletteOrBuiltIn(PaletteID _id) {
    if (const ColorPalette* palette = ColorLibrary::getPalette(_id)) {
        return *palette;
    }
    return builtIn(_id);
}

void ThemeManager::resetForNewRun() {
    // Drops the reference only; the manager's object is not destroyed here. Listeners are cleared
    // too, so they have to subscribe again.
    s_instance.reset();
    m_currentPalette.reset();
    paletteChangedEvent.clear();
}

void ThemeManager::awake() {
    if (!s_instance) {
        s_instance = this;
    }
    EventManager::StartListening(VelkorEvent::Foo, static_cast<const engine::Component*>(this), [] { changePalette(); });
}

void ThemeManager::onDestroy() {
    EventManager::StopListening(VelkorEvent::Foo, static_cast<const void*>(this));
    // A second manager going away must not clear the reference to the first.
    if (s_instance == this) {
        s_instance.reset();
    }
}

const startup::Provided themeManagerAtStartUp{startup::Step::themeManager, &ThemeManager::initialize};
