#pragma once
// Where the demonstration's finger touches: a lit mark while the button is held, a faint one
// while it is up. One of the two objects shows at a time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TouchPointTween : public engine::Component {
public:
    engine::Ref<engine::GameObject> pressed;
    engine::Ref<engine::GameObject> released;

    void showPressed();
    void showReleased();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "TouchPointTween"; }

private:
    void show(bool _pressed);
};
