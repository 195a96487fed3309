// Renders the UI kit's test screen off-screen and saves it as a PNG:
//     ui-kit-screen OUT.png [WIDTH HEIGHT]
// Labels in every effect, buttons in their states (normal, pressed, disabled, focused) in three
// palettes, filled sprites, a scrolled list and two text fields (one with a value, one showing
// its placeholder). The screen is the template "UiKit/KitTestScreen"; the three palettes are
// the game's own (Default, Orange, DarkGrey from "ColorLibrary"), buttons greyed out with its
// Disabled palette.
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSprite.h"
#include "presentation/ColorLibrary.h"
#include "tools/OffscreenUiPicture.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>

using namespace engine;

namespace {

// The colour roles a column shows.
struct KitPalette {
    std::string name;
    Color background;
    Color primary;
    Color secondary;
    Color text;
    Color button;
    // Face colour of the Disabled button; it normally comes from the Disabled palette's button
    // colour, not from the column's own palette.
    Color disabled;
};

// Builds a column's colours from the library, starting from fixed fallback colours that stay only
// where a palette is missing. The two lookups are independent: a column without its own palette
// can still get the library's disabled colour, and the other way round.
KitPalette fromLibrary(PaletteID id, const ColorPalette* disabled) {
    KitPalette k{paletteIdName(id), colors::fromHex(0x2B2D42), colors::fromHex(0xFFB703), colors::fromHex(0x219EBC),
                 colors::white, colors::fromHex(0xC1121F), colors::fromHex(0x6C7486)};
    if (const ColorPalette* p = ColorLibrary::getPalette(id)) {
        // The whole struct is replaced, so the fallback disabled colour is passed through to
        // survive until the check below.
        k = {paletteIdName(id), p->background(), p->primary(), p->secondary(), p->text(), p->button(), k.disabled};
    } else {
        log::warning("ui-kit-screen: the colour library has no palette " + k.name + "; drawn in stand-in colours");
    }
    if (disabled != nullptr) {
        k.disabled = disabled->button();
    }
    return k;
}

// The order is the column order: entry 0 paints "Palette0", entry 1 "Palette1", entry 2
// "Palette2".
std::array<KitPalette, 3> palettes() {
    const ColorPalette* disabled = ColorLibrary::getPalette(PaletteID::Disabled);
    return {fromLibrary(PaletteID::Default, disabled), fromLibrary(PaletteID::Orange, disabled),
            fromLibrary(PaletteID::DarkGrey, disabled)};
}

// Gives null both when the path finds no child and when the child lacks the component, so callers
// need one check.
template <class T>
T* at(GameObject& from, const std::string& path) {
    GameObject* o = from.findChild(path);
    return o != nullptr ? o->getComponent<T>() : nullptr;
}

void paintColumn(GameObject& column, const KitPalette& p) {
    if (auto* bg = at<UiSprite>(column, "Background")) bg->color = p.background;
    if (auto* name = at<UiLabel>(column, "Name")) {
        name->text = p.name;
        name->color = p.text;
    }
    for (const char* b : {"Normal", "Pressed", "Disabled", "Focused"}) {
        const std::string path = std::string("Buttons/") + b;
        auto* face = at<UiSprite>(column, path);
        auto* text = at<UiLabel>(column, path + "/Text");
        // A button is painted only with both its face and its text present; otherwise it keeps the
        // template's colours.
        if (face == nullptr || text == nullptr) continue;
        face->color = p.button;
        text->color = p.text;
        if (std::string(b) == "Pressed") {
            // Darkens red, green and blue to 78 percent, so a channel of 0.5 becomes 0.39, and
            // sets alpha to 1 so that the face itself is not faded.
            face->color = Color(glm::vec3(p.button) * 0.78f, 1.0f);
        } else if (std::string(b) == "Disabled") {
            face->color = p.disabled;
            text->color = Color(glm::vec3(p.text), 0.6f);
            face->gameObject().getComponent<UiPressArea>()->setEnabled(false);
        }
    }
    if (auto* s = at<UiSprite>(column, "Swatch")) s->color = p.primary;
    if (auto* s = at<UiSprite>(column, "Accent")) s->color = p.secondary;
    for (const char* l : {"Body", "Paragraph"}) {
        if (auto* label = at<UiLabel>(column, l)) label->color = p.text;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: ui-kit-screen OUT.png [WIDTH HEIGHT]\n";
        return 2;
    }
    const std::string out = argv[1];
    // The size counts only as a pair: a width given without a height leaves both at the default.
    const int width = argc >= 4 ? std::atoi(argv[2]) : 1280;
    const int height = argc >= 4 ? std::atoi(argv[3]) : 720;
    // Also catches text that is no number, since atoi turns it into 0.
    if (width < 64 || height < 64 || width > 8192 || height > 8192) {
        std::cerr << "ui-kit-screen: a size of 64 to 8192 pixels a side\n";
        return 2;
    }
    auto build = [](Engine& _eng, GameObject& _firstRoot) {
        const Template* screen = Resources::load("UiKit/KitTestScreen");
        if (screen == nullptr) {
            return false;
        }
        // One root per palette column, so each shows its own focus ring.
        std::array<GameObject*, 3> rootObjects{&_firstRoot, createObject("UI Root 1"), createObject("UI Root 2")};
        // Only the first entry is filled here, from the UiRoot that drawOffscreenUi already added;
        // the loop adds the other two.
        std::array<UiRoot*, 3> roots{_firstRoot.getComponent<UiRoot>()};
        for (int i = 1; i < 3; ++i) {
            roots[i] = rootObjects[i]->addComponent<UiRoot>();
        }
        GameObject* kit = instantiate(*screen, &rootObjects[0]->transform());
        std::array<GameObject*, 3> columns{};
        const std::array<KitPalette, 3> sets = palettes();
        for (int i = 0; i < 3; ++i) {
            GameObject* column = kit->findChild("Palette" + std::to_string(i));
            // Remembered now because columns 1 and 2 leave the kit below, after which a search
            // from the kit would no longer reach them.
            columns[static_cast<std::size_t>(i)] = column;
            paintColumn(*column, sets[static_cast<std::size_t>(i)]);
            if (i > 0) {
                column->transform().setParent(&rootObjects[i]->transform(), false);
            }
        }
        _eng.runFrame();
        for (int i = 0; i < 3; ++i) {
            GameObject* focused = columns[static_cast<std::size_t>(i)]->findChild("Buttons/Focused");
            roots[i]->input().setFocus(focused->getComponent<UiPressArea>());
            roots[i]->input().showFocus();
        }
        // The list stayed under the first root with the kit, so it is still found from there.
        if (auto* list = kit->findChild("List")->getComponent<UiScrollView>()) {
            list->moveRelative({0.0f, 46.0f});
        }
        return true;
    };
    // Two settling frames instead of the default 30; with the one build runs itself, the picture
    // comes after three.
    return drawOffscreenUi("ui-kit-screen", out, build, 2, width, height);
}
