#pragma once
// A picture from an atlas by name, tinted by the widget colour. Simple stretches it over the
// rectangle, Sliced keeps the atlas borders at their size, Filled shows `fillAmount` of it
// (horizontal, vertical or radial, from the other side when `invert` is on).
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiWidget.h"

#include <string>

namespace engine {

struct Sprite;
class SpriteAtlas;

class UiSprite : public UiWidget {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };

    std::string atlas = "UI";
    std::string spriteName;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool invert = false;
    // Size of the sliced borders against the atlas picture.
    float borderScale = 1.0f;

    const SpriteAtlas* atlasObject() const;
    // nullptr when the atlas has no such picture.
    const Sprite* sprite() const;
    void setSprite(std::string name) { spriteName = std::move(name); }
    // The atlas picture's own size.
    void makePixelPerfect();
    // Kept for callers that mark a changed picture; drawing is rebuilt every frame anyway.
    void markAsChanged() {}

    void draw(UiDrawContext& ctx) override;
    void describe(FieldVisitor& f) override;
};

} // namespace engine
