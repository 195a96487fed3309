#pragma once
// "Which way will I turn": a curved arrow on the ground in front of a human seat's character
// that shows the sense of the spin after the next release (every release reverses it). Clear
// while the character spins, faint while it drives. Its mesh turns clockwise seen from above;
// the other sense is its mirror image.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

class BaseCharacter;
class CharacterMovement;
namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

class SpinArrow : public engine::Component {
public:
    std::string clearMaterial = "Characters/SpinArrow";
    std::string faintMaterial = "Characters/SpinArrowFaint";

    // What the arrow shows now.
    bool showsClockwise() const { return m_clockwise; }
    bool isFaint() const { return m_faint; }

    void start() override;
    void lateUpdate() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "SpinArrow"; }

private:
    void follow();

    engine::Ref<BaseCharacter> m_character;
    engine::Ref<CharacterMovement> m_movement;
    engine::Ref<engine::MeshRenderer> m_renderer;
    std::shared_ptr<engine::Material> m_clear;
    std::shared_ptr<engine::Material> m_faintLook;
    bool m_clockwise = true;
    bool m_faint = false;
    bool m_visible = true;
    bool m_shownOnce = false;
};
