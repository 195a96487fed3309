#pragma once
// A row of two texts; the left one takes the right one's size.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class UiLabel;
}

class VelkorListItemUI : public engine::Component {
public:
    engine::Ref<engine::UiLabel> leftLabel;
    engine::Ref<engine::UiLabel> rightLabel;

    void setLeft(const std::string& _leftText);
    void setRight(const std::string& _rightText);

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorListItemUI"; }
};
