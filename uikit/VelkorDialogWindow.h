#pragma once
// What every dialog window shares: the title and message labels, the pop-in and pop-out, the
// icon rule for button labels and a destroy that may safely run twice. Each kind of window is
// built from its own template under COMMON_PATH and attached under the scene's dialog root.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSprite.h"

#include <string>
#include <string_view>

class VelkorDialogWindow : public engine::Component {
public:
    static constexpr std::string_view COMMON_PATH = "VelkorDialog/";
    static constexpr std::string_view TWEEN_ROOT_NAME = "TweenRoot";
    static constexpr float POP_OUT_DURATION = 0.2f;
    static constexpr float POP_OUT_DELAY = 0.1f;

    // The toolkit atlas searched for icon names ("" is the UI atlas).
    std::string spriteAtlas;
    engine::Ref<engine::UiLabel> titleLabel;
    engine::Ref<engine::UiLabel> descriptionLabel;

    void setTitle(const std::string& _text);
    void setDescription(const std::string& _text);
    // The toolkit's text alignment: automatic 0, left 1, center 2, right 3, justified 4.
    void setDescriptionAlignment(int _alignment);

    // Grows from nothing over _duration seconds of real time.
    void tweenIn(float _duration);
    // Shrinks away after a short delay, then destroys the window.
    void tweenOutAndDestroy();
    // Does nothing the second time.
    void destroy();
    bool isDestroyed() const { return !titleLabel; }

    // Shows the text upper-cased, or the atlas's sprite of that exact name instead when there is one.
    void applyIconRule(const std::string& _text, engine::UiLabel* _label, engine::UiSprite* _icon) const;
    static std::string upperInvariant(std::string_view _text);

    void describe(engine::FieldVisitor& f) override;

protected:
    // Called when the pop-in has finished.
    virtual void poppedIn() {}
    // Clears the kind's own label and sprite references.
    virtual void clearReferences() {}
    engine::GameObject& tweenRoot() const;
};

// Loads the window template COMMON_PATH + _templateName and attaches a copy under the dialog
// root; none (logged) without a root, a template or a window of the kind on it.
engine::GameObject* instantiateDialogTemplate(std::string_view _templateName);

template <class T>
T* createDialogWindow(std::string_view _templateName) {
    engine::GameObject* object = instantiateDialogTemplate(_templateName);
    return object ? object->getComponent<T>() : nullptr;
}
