#pragma once
// Per-run state: the static events and fields a run of the game changes. Each subsystem names
// all of its own in one place, its <Folder>RunState.cpp, with the call that puts its fields back
// to their first-run values; resetAppForNewRun() clears every named event and runs every reset.
//
//   const RunState::Owner matchRunState{"match",
//       {RunState::event("Scores::scoresChangedEvent", Scores::scoresChangedEvent),
//        RunState::field("Scores::scores")},
//       [] { Scores::scores = {{TeamID::red, 0}, {TeamID::blue, 0}}; }};
//
// A test reads every `static inline` in the game's headers and fails for one no owner names.
#include "engine/core/Event.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class RunState {
public:
    struct Entry {
        std::string name;                // "Class::member"
        std::function<void()> clear;     // events: drop every listener
        std::function<bool()> isClear;   // events: no listener left
    };

    template <class... Args>
    static Entry event(std::string _name, engine::Event<Args...>& _event) {
        return {std::move(_name), [&_event] { _event.clear(); }, [&_event] { return _event.empty(); }};
    }
    // A field its owner's reset puts back.
    static Entry field(std::string _name) { return {std::move(_name), {}, {}}; }
    // A handle to a scene object or component: empty once the engine that held it is gone.
    static Entry handle(std::string _name) { return field(std::move(_name)); }
    // A field every run sets afresh during its own start-up before anything reads it.
    static Entry setEachRun(std::string _name) { return field(std::move(_name)); }

    // Registers while the program's statics are made, before main.
    struct Owner {
        Owner(std::string_view _subsystem, std::initializer_list<Entry> _entries, void (*_reset)() = nullptr);
    };

    // Clears every registered event, then runs every owner's reset, in registration order.
    static void resetAll();
    // Every registered entry, for the completeness test.
    static const std::vector<Entry>& entries();
    static std::vector<std::string> subsystems();
};
