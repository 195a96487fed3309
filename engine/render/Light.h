#pragma once
// The sun of the scene: a directional light shining along its transform's forward, with the
// ambient light of sky and ground. The first enabled light lights the scene.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <glm/vec3.hpp>

namespace engine {

class Light : public Component {
public:
    Color color = colors::fromHex(0xFFF4E0);
    float intensity = 1.0f;
    // Hemisphere ambient: what faces up gets sky, what faces down gets ground.
    Color ambientSky = colors::fromHex(0xB8D8F0);
    Color ambientGround = colors::fromHex(0x8A7F78);
    float ambientIntensity = 0.55f;
    bool shadows = true;
    float shadowStrength = 0.55f; // 0 no darkening .. 1 full
    float shadowDistance = 40.0f; // metres around the camera's view that get shadows

    Light();
    ~Light() override;

    glm::vec3 direction() const;

    // The light that lights the scene, or nullptr (then a soft default light is used).
    static Light* main();

    void onEnable() override;
    void onDisable() override;
    void describe(FieldVisitor& f) override;
};

} // namespace engine
