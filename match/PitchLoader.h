#pragma once
// Puts the pitch (floor, walls, goals, level box, spawn markers and the match objects) from its
// template under this object when the game scene loads.
#include "engine/core/Component.h"

#include <string>

class PitchLoader : public engine::Component {
public:
    static constexpr const char* DEFAULT_PITCH = "Game/Pitch";

    // Resource path of the pitch template (scene data).
    std::string pitchTemplate = DEFAULT_PITCH;

    // The pitch's root object, or nullptr if the template is missing.
    engine::GameObject* pitch() const { return m_pitch.get(); }

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PitchLoader"; }

private:
    engine::Ref<engine::GameObject> m_pitch;
};
