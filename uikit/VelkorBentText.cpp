/*
 * Lays a string out on an arc by instantiating one template copy per UTF-8 character. rebuildText
 * replaces the copies, gives each its character, style and depth, and ends in adjustCharacters,
 * which turns the rotators and moves the labels out. After a change of radius or angle
 * adjustCharacters alone is enough; a new text, style or depth needs rebuildText.
 */
#include "uikit/VelkorBentText.h"

#include "uikit/VelkorLabel.h"
#include "util/ResourcesHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiLabel.h"

#include <glm/gtc/quaternion.hpp>

BB_REGISTER_COMPONENT(VelkorBentTextCharacter)
BB_REGISTER_COMPONENT(VelkorBentText)

void VelkorBentTextCharacter::setRadius(float _radius) {
    if (VelkorLabel* label = characterLabel.get()) {
        // The label is moved straight up from the rotator's centre, so turning the rotator swings
        // it round a circle of this radius.
        label->transform().setLocalPosition(glm::vec3(0.0f, _radius, 0.0f));
    }
}

void VelkorBentTextCharacter::awake() {
    // A rotator or label set in the template is kept; only empty references are filled in.
    if (!rotator) {
        rotator = &gameObject();
    }
    if (!characterLabel) {
        characterLabel = gameObject().getComponentInChildren<VelkorLabel>(true);
    }
}

void VelkorBentTextCharacter::describe(engine::FieldVisitor& f) {
    f.field("rotator", rotator);
    f.field("characterLabel", characterLabel);
    f.field("index", index);
}

namespace {
// The text's characters as UTF-8 pieces, so accented letters stay whole.
std::vector<std::string> utf8Characters(const std::string& _text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < _text.size();) {
        const auto lead = static_cast<unsigned char>(_text[i]);
        // The lead byte's top bits give the length: 0xC3, which starts "é", shifts down to 0x6 and
        // gives 2. A stray continuation byte counts as 1, so the loop still moves on.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text shrinks to the bytes left, so a length of 3
        // with one byte remaining becomes 1.
        length = std::min(length, _text.size() - i);
        out.push_back(_text.substr(i, length));
        i += length;
    }
    return out;
}
} // namespace

void VelkorBentText::rebuildText() {
    engine::Template* tpl = engine::Resources::load(characterTemplate.empty() ? CHARACTER_TEMPLATE : characterTemplate);
    if (!tpl) {
        engine::log::error("bent text: no character template \"" + characterTemplate + "\"");
        return;
    }
    // Done only once the template has loaded, so a failed load leaves the present characters
    // standing.
    clearCharacters();
    int index = 0;
    for (const std::string& character : utf8Characters(text)) {
        engine::GameObject* copy = engine::instantiate(*tpl, &transform());
        VelkorBentTextCharacter* c = copy ? copy->getComponent<VelkorBentTextCharacter>() : nullptr;
        if (!c) {
            engine::log::error("bent text: the character template has no VelkorBentTextCharacter");
            if (copy) {
                engine::destroy(copy);
            }
            return;
        }
        c->index = index++;
        if (VelkorLabel* label = c->characterLabel.get()) {
            label->setText(character);
            label->style = labelStyle;
            if (engine::UiLabel* ui = label->label.get()) {
                ui->depth = characterDepth;
            }
            // Comes after the style is assigned, so that the label takes labelStyle and not the
            // one it had from the template.
            label->applySetStyle();
        }
        characters.emplace_back(c);
    }
    adjustCharacters();
}

void VelkorBentText::adjustCharacters() {
    for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
        VelkorBentTextCharacter* c = it->get();
        engine::GameObject* rotator = c ? c->rotator.get() : nullptr;
        if (!rotator) {
            continue;
        }
        // With an angle of 5, index 0 stays unturned and index 3 is turned by 15 degrees about z.
        // The turn is set outright, not added, so repeated calls give the same layout.
        rotator->transform().setLocalRotation(
            glm::angleAxis(glm::radians(static_cast<float>(c->index) * angle), glm::vec3(0.0f, 0.0f, 1.0f)));
        c->setRadius(radius);
    }
}

void VelkorBentText::clearCharacters() {
    for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
        if (VelkorBentTextCharacter* c = it->get()) {
            // awake makes the character's own object the rotator when none is set, so in that case
            // both choices are the same object.
            engine::destroy(c->rotator ? c->rotator.get() : &c->gameObject());
        }
    }
    // Emptied at once, so that no later pass works on characters that are being destroyed.
    characters.clear();
}

void VelkorBentText::describe(engine::FieldVisitor& f) {
    f.field("text", text);
    f.field("labelStyle", labelStyle);
    f.field("radius", radius);
    f.field("angle", angle);
    f.field("characterDepth", characterDepth);
    f.field("characterTemplate", characterTemplate);
}
