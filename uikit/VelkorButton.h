#pragma once
// The kit's button: a press runs its scene callbacks and raises its bus event, behind one
// cooldown shared by every button and dispatcher: after any of them fires, all ignore presses
// for GLOBAL_COOLDOWN of real time (double taps and two hands on one screen do not fire twice).
// The toolkit's focus keys press it too (arrows or d-pad to move, Enter or A to press).
#include "app/VelkorEvent.h"
#include "util/SceneActions.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class Timer;
class VelkorIcon;
class VelkorLabel;
class VelkorUIBackground;

namespace engine {
class UiPressArea;
class UiWidget;
} // namespace engine

class VelkorButton : public engine::Component {
public:
    static constexpr float GLOBAL_COOLDOWN = 0.3f;
    static constexpr float DEFAULT_COLLIDER_SCALE = 1.0f;

    // The press source (the press area on this object unless set).
    engine::Ref<engine::UiPressArea> eventTrigger;
    VelkorEvent velkorEvent = VelkorEvent::Default;
    SceneActionList callback;
    engine::Ref<engine::UiWidget> container;
    // The area receiving touches, sized from the container by scaleCollider().
    engine::Ref<engine::UiPressArea> cachedCollider;
    engine::Ref<VelkorUIBackground> background;
    engine::Ref<VelkorLabel> label;
    engine::Ref<VelkorIcon> icon;
    bool ignoreCooldown = false;
    float colliderScale = DEFAULT_COLLIDER_SCALE;

    // The shared cooldown (real time), made on first use and again after its object went.
    static Timer* cooldown();
    static bool isCoolingDown();
    // Starts the shared cooldown without a listener.
    static void armCooldown();

    void UI_simpleSignal();
    // Shows the label with the text (an empty text keeps the old one) and hides the icon.
    void setText(const std::string& _text);
    // Shows the icon with the sprite (an empty name keeps the old one) and hides the label.
    void setIcon(const std::string& _spriteName);
    // Only the look: a disabled button still fires.
    void disable();
    void enable();

    // Layout preparation.
    bool scaleCollider();
    void setupDepth(int _startDepth);
    void defaultSetup();
    void cacheComponents();

    static void resetForNewRun();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorButton"; }

private:
    static inline engine::Ref<Timer> m_cooldown;
};
