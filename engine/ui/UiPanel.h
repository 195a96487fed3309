#pragma once
// A widget that groups the widgets below it: its depth orders them as a block (a widget's draw
// order is panel depth first, its own depth second), and with clipping on it cuts them to its
// rectangle moved by `clipOffset` (scroll views move the content and the offset together).
#include "engine/ui/UiWidget.h"

#include <glm/vec4.hpp>

namespace engine {

class UiPanel : public UiWidget {
public:
    bool clipping = false;
    glm::vec2 clipOffset{0.0f};

    // The clip area in the panel's units.
    Rect clipRect() const;
    // Centre x, centre y, width, height of the clip area (the offset is the centre).
    glm::vec4 clipRegion() const;
    void setRect(float centerX, float centerY, float w, float h);
    // Height of the area the panel shows.
    float viewHeight() const { return height; }
    Rect anchorRect() const override { return clipping ? clipRect() : localRect(); }

    void describe(FieldVisitor& f) override;
};

} // namespace engine
