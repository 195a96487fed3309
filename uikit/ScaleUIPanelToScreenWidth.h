#pragma once
// Widens a clipped panel to the UI's full width one frame after it is enabled (the UI root has
// settled its size by then), and again when the UI's size changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiPanel;
}

class ScaleUIPanelToScreenWidth : public engine::Component {
public:
    engine::Ref<engine::UiPanel> myPanel;

    // The panel's rectangle now: where its clip area is, the UI's width, its present view height.
    void applyWidth();

    void onEnable() override;
    void start() override;
    void onDisable() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ScaleUIPanelToScreenWidth"; }

private:
    void restart();
    engine::Routine widenNextFrame();

    engine::RoutineHandle m_routine;
};
