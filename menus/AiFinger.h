#pragma once
// The finger over a computer-played seat: it comes in when the seat goes to the computer, and
// presses the seat's button in step with the computer's presses (through the same input events
// a person's button raises). It leaves when the seat goes back to a person or empties.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

class Player;
class PlayerSelectScript;

class AiFinger : public engine::Component {
public:
    // Most a target is approached per second: position in half screen heights of the UI, scale
    // in scale units.
    static constexpr float MOVE_SPEED = 6.0f;
    static constexpr glm::vec3 SCALE_PRESSED{1.0f, 0.6f, 1.0f};
    static constexpr glm::vec3 SCALE_HOVERING{1.0f, 0.8f, 1.0f};

    // The seat; the one above the finger unless set.
    engine::Ref<PlayerSelectScript> m_playerSelect;
    // Moved in world space (this object unless set) and scaled (its first child unless set).
    engine::Ref<engine::GameObject> moveTransform;
    engine::Ref<engine::GameObject> spriteTransform;
    // Markers: on the button, off screen, hovering just above the button.
    engine::Ref<engine::GameObject> inPosition;
    engine::Ref<engine::GameObject> outPosition;
    engine::Ref<engine::GameObject> inPositionPulledBack;
    glm::vec3 targetPosition{0.0f};
    glm::vec3 targetScale{1.0f, 0.8f, 1.0f};

    void updateByPlayerState();
    void onPress();
    void onRelease();
    bool isIn() const { return m_joinedPlayer.get() != nullptr; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "AiFinger"; }

private:
    void join(Player& _player);
    void leave();
    void follow(Player* _player, bool _on);
    void aimAt(const engine::Ref<engine::GameObject>& _marker, glm::vec3 _scale);

    engine::Ref<Player> m_joinedPlayer;
};
