/*
 * Keeps a list of enabled lights, from which main() picks the scene's light. Components enter the
 * list in onEnable and leave it in onDisable or on destruction, so the raw pointers do not outlive
 * their lights. List order is enabling order: a light switched off and on again goes behind the
 * others.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {

BB_REGISTER_COMPONENT(Light)

namespace {
std::vector<Light*>& lights() {
    static std::vector<Light*> list;
    return list;
}
} // namespace

Light::Light() = default;
Light::~Light() { std::erase(lights(), this); }

void Light::onEnable() {
    // Enabling twice must not list a light twice.
    if (std::find(lights().begin(), lights().end(), this) == lights().end()) {
        lights().push_back(this);
    }
}

void Light::onDisable() { std::erase(lights(), this); }

glm::vec3 Light::direction() const { return transform().forward(); }

Light* Light::main() {
    for (Light* l : lights()) {
        if (l->isActiveAndEnabled()) {
            return l;
        }
    }
    return nullptr;
}

void Light::describe(FieldVisitor& f) {
    f.field("color", color);
    f.field("intensity", intensity);
    f.field("ambientSky", ambientSky);
    f.field("ambientGround", ambientGround);
    f.field("ambientIntensity", ambientIntensity);
    f.field("shadows", shadows);
    f.field("shadowStrength", shadowStrength);
    f.field("shadowDistance", shadowDistance);
}

} // namespace engine
