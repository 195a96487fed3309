/*
 * Builds, fills, animates and removes the windows that the dialog front ends show.
 * instantiateDialogTemplate() puts a copy of a template under the scene's dialog root, and the
 * setters write upper-cased text into it. tweenIn() grows the window; tweenOutAndDestroy() shrinks
 * it and lets the finished tween call destroy(). Both tweens ignore the time scale, so dialogs
 * still move while game time is stopped.
 */
#include "uikit/VelkorDialogWindow.h"

#include "uikit/VelkorDialogUIRoot.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiAtlases.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTweens.h"

#include <cctype>

namespace {
constexpr glm::vec3 kPoppedOut{0.001f, 0.001f, 0.001f};
constexpr glm::vec3 kFull{1.0f, 1.0f, 1.0f};
} // namespace

engine::GameObject* instantiateDialogTemplate(std::string_view _templateName) {
    engine::GameObject* root = VelkorDialogUIRoot::getDialogRoot();
    const std::string path = std::string(VelkorDialogWindow::COMMON_PATH) + std::string(_templateName);
    if (!root) {
        engine::log::warning("dialog " + path + " not shown: this scene has no dialog root");
        return nullptr;
    }
    const engine::Template* tpl = engine::Resources::load(path);
    if (!tpl) {
        engine::log::error("dialog template " + path + " is missing");
        return nullptr;
    }
    engine::GameObject* copy = engine::instantiate(*tpl, &root->transform());
    // The copy takes the root's layer and drops the placement stored in the template: it sits at
    // the root's origin, unrotated and at full size.
    copy->setLayer(root->layer());
    copy->transform().setLocalPosition(glm::vec3(0.0f));
    copy->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->transform().setLocalScale(kFull);
    return copy;
}

std::string VelkorDialogWindow::upperInvariant(std::string_view _text) {
    std::string upper(_text);
    // Changes only the ASCII letters a to z, whatever the locale: "Save 2" becomes "SAVE 2", and
    // the bytes of multi-byte UTF-8 characters stay as they are.
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

void VelkorDialogWindow::setTitle(const std::string& _text) {
    if (engine::UiLabel* label = titleLabel.get()) {
        label->setText(upperInvariant(_text));
    }
}

void VelkorDialogWindow::setDescription(const std::string& _text) {
    if (engine::UiLabel* label = descriptionLabel.get()) {
        label->setText(upperInvariant(_text));
    }
}

void VelkorDialogWindow::setDescriptionAlignment(int _alignment) {
    if (engine::UiLabel* label = descriptionLabel.get()) {
        label->alignment = static_cast<decltype(label->alignment)>(_alignment);
    }
}

void VelkorDialogWindow::applyIconRule(const std::string& _text, engine::UiLabel* _label,
                                       engine::UiSprite* _icon) const {
    if (_label) {
        _label->setText(upperInvariant(_text));
    }
    const engine::SpriteAtlas* atlas = engine::UiAtlases::find(spriteAtlas);
    // The name is looked up in its original case, not the upper-cased one. If the atlas contains
    // "UI-Icon-Check", that text shows the icon and hides the label; a text that is empty or names
    // no sprite does the reverse.
    const bool isIcon = atlas && !_text.empty() && atlas->contains(_text);
    if (_icon) {
        if (isIcon) {
            _icon->setSprite(_text);
        }
        _icon->gameObject().setActive(isIcon);
    }
    if (_label) {
        _label->gameObject().setActive(!isIcon);
    }
}

engine::GameObject& VelkorDialogWindow::tweenRoot() const {
    engine::GameObject* child = gameObject().findChild(TWEEN_ROOT_NAME);
    // A template without that child is scaled as a whole.
    return child ? *child : gameObject();
}

void VelkorDialogWindow::tweenIn(float _duration) {
    engine::GameObject& target = tweenRoot();
    // Shrunk at once, so the window does not show at full size before the tween's first update.
    target.transform().setLocalScale(kPoppedOut);
    engine::UiTweenScale* tween = engine::UiTweenScale::begin(target, _duration, kFull);
    tween->from = kPoppedOut;
    tween->ignoreTimeScale = true;
    tween->onFinished.add(this, &VelkorDialogWindow::poppedIn);
}

void VelkorDialogWindow::tweenOutAndDestroy() {
    engine::GameObject& target = tweenRoot();
    // The window stays alive through the delay and the shrinking.
    engine::UiTweenScale* tween = engine::UiTweenScale::begin(target, POP_OUT_DURATION, kPoppedOut, POP_OUT_DELAY);
    tween->from = kFull;
    tween->ignoreTimeScale = true;
    tween->onFinished.add(this, &VelkorDialogWindow::destroy);
}

void VelkorDialogWindow::destroy() {
    // titleLabel doubles as the mark of a window not yet destroyed: the first call clears it, so a
    // second one, such as a pop-out finishing after a direct destroy(), returns here.
    if (!titleLabel) {
        return;
    }
    titleLabel.reset();
    descriptionLabel.reset();
    clearReferences();
    engine::destroy(&gameObject());
}

void VelkorDialogWindow::describe(engine::FieldVisitor& f) {
    f.field("spriteAtlas", spriteAtlas);
    f.field("titleLabel", titleLabel);
    f.field("descriptionLabel", descriptionLabel);
}
