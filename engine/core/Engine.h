#pragma once
// Owns the world: objects, scenes, clocks, routines, templates and the engine systems.
//
// One frame: systems' onInput; zero or more physics steps (each: fixedUpdate of every
// component, then systems' onPhysicsStep); start of new components; update; routines waiting for
// a frame or seconds; lateUpdate; systems' onRender; routines waiting for the end of the frame;
// pending destructions complete; requested scene loads finish; systems' onFrameEnd.
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Engine {
public:
    struct Config {
        // Folder holding resources/ and scenes/; empty leaves resources unset.
        std::filesystem::path assetsRoot;
        // Simulated length of a frame when there is no clock (headless), in seconds.
        float fixedFrameTime = 1.0f / 60.0f;
        // Real clock in seconds (monotonic). Empty: frames advance by fixedFrameTime.
        std::function<double()> clock;
        // Longest frame the game sees; keeps a stall from piling up physics steps.
        float maximumDeltaTime = 1.0f / 3.0f;
        // Length of one physics step.
        float fixedDeltaTime = 0.02f;
        bool headless = true;
    };

    Engine();
    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made most recently and still alive.
    static Engine* current();

    void runFrame();
    // Runs frames until quit(), or until maxFrames frames / maxSeconds of game time (<= 0: no
    // limit). Returns the number of frames run.
    int run(int maxFrames = 0, double maxSeconds = 0.0);
    void quit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }

    // The platform supplies its clock once it is up.
    void setClock(std::function<double()> clock);
    // Asked at the start of every frame: a length for the frame (unscaled seconds) replaces the
    // clock's; nullopt keeps it. Replays feed recorded frame times through it.
    void setFrameTimeSource(std::function<std::optional<double>()> source) { m_frameTimeSource = std::move(source); }
    // Game time the physics has not stepped through yet (less than one physics step).
    double physicsCarry() const { return m_accumulator; }
    void setPhysicsCarry(double seconds) { m_accumulator = seconds; }
    const Config& config() const { return m_config; }

    template <class T>
    T* addSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        m_systems.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* system() const {
        for (const auto& s : m_systems) {
            if (auto* hit = dynamic_cast<T*>(s.get())) {
                return hit;
            }
        }
        return nullptr;
    }

    // Around the systems' onRender, after every late update: what is drawn can be changed for
    // the picture alone and put back before the frame goes on (a replay shows an earlier moment).
    Event<> beforeRenderEvent;
    Event<> afterRenderEvent;

    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    void advanceClock();
    void runPhysicsSteps();

    Config m_config;
    std::unique_ptr<Impl> m_impl;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    Engine* m_previous = nullptr;
    double m_lastClock = 0.0;
    double m_clockStart = 0.0;
    double m_accumulator = 0.0;
    std::function<std::optional<double>()> m_frameTimeSource;
    bool m_quit = false;
};

} // namespace engine
