/*
 * Sets a widget's width from the display's integer width, then updates the anchored widgets in its
 * list. It runs at start and on each size change until the component is destroyed.
 */
#include "uikit/ScaleToWidth.h"

#include "uikit/DisplaySize.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiWidget.h"

BB_REGISTER_COMPONENT(ScaleToWidth)

void ScaleToWidth::scale() {
    if (engine::UiWidget* widget = mainWidget.get()) {
        // The margin is the total for both sides: a display width of 1280 with a margin of 40
        // gives 1240. The height is passed back unchanged.
        widget->setSize(static_cast<float>(DisplaySize::instance().widthInt - desiredSideMargin), widget->height);
    }
    // Comes after the resize so that the anchors are worked out from the new width.
    for (auto it = updateWidgets.rbegin(); it != updateWidgets.rend(); ++it) {
        if (engine::UiWidget* w = it->get(); w && w->isAnchored()) {
            w->updateAnchors();
        }
    }
}

void ScaleToWidth::start() {
    scale();
    DisplaySize::sizeChangedEvent.add(this, &ScaleToWidth::scale);
}

void ScaleToWidth::onDestroy() { DisplaySize::sizeChangedEvent.remove(this, &ScaleToWidth::scale); }

void ScaleToWidth::describe(engine::FieldVisitor& f) {
    f.field("mainWidget", mainWidget);
    f.field("updateWidgets", updateWidgets);
    f.field("desiredSideMargin", desiredSideMargin);
}
