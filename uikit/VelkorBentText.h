#pragma once
// Text bent round an arc: one labelled character per letter, each on its own rotator turned by
// `angle` degrees per letter, the label `radius` out from the centre.
#include "uikit/VelkorLabelStyleID.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class VelkorLabel;

class VelkorBentTextCharacter : public engine::Component {
public:
    engine::Ref<engine::GameObject> rotator;
    engine::Ref<VelkorLabel> characterLabel;
    int index = 0;

    void setRadius(float _radius);

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorBentTextCharacter"; }
};

class VelkorBentText : public engine::Component {
public:
    static constexpr const char* CHARACTER_TEMPLATE = "VelkorBentTextCharacter";

    std::string text;
    VelkorLabelStyleID labelStyle = VelkorLabelStyleID::Default;
    float radius = 300.0f;
    float angle = 5.0f; // degrees per character
    int characterDepth = 0;
    std::vector<engine::Ref<VelkorBentTextCharacter>> characters;
    // Resource path of the character template.
    std::string characterTemplate = CHARACTER_TEMPLATE;

    void rebuildText();
    void adjustCharacters();
    void clearCharacters();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorBentText"; }
};
