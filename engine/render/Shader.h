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
    Shader(std::string look, Lighting lighting, BlendMode blend, bool doubleSided = false, int renderQueue = -1);

    // "<family>/<look>", or the look alone while no family is set.
    std::string name() const;
    const std::string& look() const { return m_look; }
    Lighting lighting() const { return m_lighting; }
    BlendMode blend() const { return m_blend; }
    bool doubleSided() const { return m_doubleSided; }
    // Opaque 2000, transparent and additive 3000; draw order between queues.
    int renderQueue() const { return m_renderQueue; }
    bool transparent() const { return m_blend != BlendMode::Opaque; }

    // The built-in set, by look: "Lit", "LitSimple", "Unlit", "Transparent" (unlit, alpha blended:
    // dimmers), "LitTransparent", "Additive" (glows and sparks), "UnlitDoubleSided". Materials name
    // them with the game's family in front ("<family>/Lit"). nullptr and an error line for an
    // unknown name.
    static const Shader* find(const std::string& name);
    // The family the game's data names its shaders by.
    static void setFamily(std::string _family);
    static const std::string& family();
    static const Shader& lit();
    static const Shader& unlit();
    static const Shader& alphaBlended();
    static const Shader& additive();
    static const std::vector<const Shader*>& all();

private:
    std::string m_look;
    Lighting m_lighting;
    BlendMode m_blend;
    bool m_doubleSided;
    int m_renderQueue;
};

} // namespace engine
