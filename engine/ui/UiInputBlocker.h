#pragma once
// A full-screen stop for touches and focus keys: while its object is active, nothing drawn below
// it (in panel depth and depth) can be pressed, hovered or focused, wherever it is on screen.
#include "engine/core/Component.h"

namespace engine {

class UiInputBlocker : public Component {
public:
    // Used when no widget sits on the same object.
    int depth = 0;

    void describe(FieldVisitor& f) override { f.field("depth", depth); }
};

} // namespace engine
