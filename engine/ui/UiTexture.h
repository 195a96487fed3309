#pragma once
// A whole texture (or a part of it, `uvRect` x, y, width, height in 0..1) over the rectangle,
// tinted by the widget colour. `texturePath` loads "<assets>/textures/<path>.png" on first draw.
#include "engine/ui/UiWidget.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {

class Texture;

class UiTexture : public UiWidget {
public:
    std::string texturePath;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void setTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    const std::shared_ptr<Texture>& texture();

    void draw(UiDrawContext& ctx) override;
    void describe(FieldVisitor& f) override;

private:
    std::shared_ptr<Texture> m_texture;
    std::string m_loadedPath;
};

} // namespace engine
