#pragma once
// Short-lived effects (particle bursts, letter sparks) by name. The library loads every template
// of its resource folder once and makes copies on request under its own object; each copy
// removes itself when its particles are done.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Template;
class Transform;
} // namespace engine

class EffectLibrary : public engine::Component {
public:
    static EffectLibrary* Instance() { return s_instance.get(); }
    static engine::Transform* effectsRoot() { return s_effectsRoot.get(); }

    // Makes the library once, on an object of its own.
    static void Initialize();
    // A copy of the named effect at _position, under the library; the template's own rotation
    // unless another one is given. None (and an error naming it) for an unknown name or
    // without a library.
    static engine::GameObject* getObject(std::string_view _name, const glm::vec3& _position,
                                         const glm::quat& _rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    std::string effectsPath = "Effects/Effectlibrary";
    std::map<std::string, const engine::Template*, std::less<>> effects;

    static void resetForNewRun();

    void awake() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "EffectLibrary"; }

private:
    static inline engine::Ref<EffectLibrary> s_instance;
    static inline engine::Ref<engine::Transform> s_effectsRoot;
};
