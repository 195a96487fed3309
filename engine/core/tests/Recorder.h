/*
 * Gives the tests a component that logs its hooks as "tag.hook" strings, such as "A.update", in
 * one process-wide list they can compare.
 */
#pragma once
// Components that write their lifecycle calls into one shared journal.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace coretest {

// A static inside an inline function is one object across all translation units, and it is created
// on first use.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

struct Recorder : engine::Component {
    explicit Recorder(std::string t = "?") : tag(std::move(t)) {}
    std::string tag;
    int updates = 0;
    int fixedUpdates = 0;
    void note(const char* what) { journal().push_back(tag + "." + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        ++updates;
        note("update");
    }
    void lateUpdate() override { note("lateUpdate"); }
    // Counts without a journal entry, so expected journals do not depend on how many fixed steps a
    // frame takes.
    void fixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void describe(engine::FieldVisitor& f) override { f.field("tag", tag); }
};

} // namespace coretest
