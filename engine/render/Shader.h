#pragma once
// A shader as the game sees it: a named look with a lighting model and a blend mode. The GPU
// programs behind it are compiled by the renderer (on first use, or all at once by warmUp()).
#include <string>
#include <vector>

namespace engine {

enum class Lighting {
    Lit,        // soft wrapped diffuse, sky/ground ambient, rim and a gentle highlight; shadows
    LitSimple,  // diffuse and ambient only, no shadows: the cheap stand-in for low quality
    Unlit,      // colour times texture
};

enum class BlendMode { Opaque, Transparent, Additive };

class Shader {
public:
    Shader(std::string name, Lighting lighting, BlendMode blend, bool doubleSided = false, int renderQueue = -1);

    const std::string& name() const { return m_name; }
    Lighting lighting() const { return m_lighting; }
    BlendMode blend() const { return m_blend; }
    bool doubleSided() const { return m_doubleSided; }
    // Opaque 2000, transparent and additive 3000; draw order between queues.
    int renderQueue() const { return m_renderQueue; }
    bool transparent() const { return m_blend != BlendMode::Opaque; }

    // The built-in set: "Bumpball/Lit", "Bumpball/LitSimple", "Bumpball/Unlit", "Bumpball/Transparent"
    // (unlit, alpha blended: dimmers), "Bumpball/LitTransparent", "Bumpball/Additive" (glows and sparks),
    // "Bumpball/UnlitDoubleSided". nullptr and an error line for an unknown name.
    static const Shader* find(const std::string& name);
    static const Shader& lit();
    static const Shader& unlit();
    static const std::vector<const Shader*>& all();

private:
    std::string m_name;
    Lighting m_lighting;
    BlendMode m_blend;
    bool m_doubleSided;
    int m_renderQueue;
};

} // namespace engine
