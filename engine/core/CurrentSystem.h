#pragma once
// The current engine's system of one type, asked for many times a frame: the engine's system list
// is scanned once per engine. A system of that type calls forget() when it is made or destroyed.
#include "engine/core/Engine.h"

namespace engine {

template <class T>
class CurrentSystem {
public:
    static T* get() {
        const Engine* engine = Engine::current();
        Cache& c = cache();
        if (engine != c.engine) {
            c = {engine, engine != nullptr ? engine->system<T>() : nullptr};
        }
        return c.system;
    }
    static void forget() { cache() = {}; }

private:
    struct Cache {
        const Engine* engine = nullptr;
        T* system = nullptr;
    };
    static Cache& cache() {
        static Cache c;
        return c;
    }
};

} // namespace engine
