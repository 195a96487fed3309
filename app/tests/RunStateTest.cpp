// Every static event and field of the game has an owner that forgets it between runs: the game's
// headers are read for `static inline` members, and a booted game leaves no listener behind.
#include "app/GameInitialization.h"
#include "app/tests/BootedGame.h"
#include "util/RunState.h"

#include "engine/core/tests/CaseFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sources are read from disk while the test runs, with the parent of the assets folder taken
// as their root.
const fs::path SOURCE_ROOT = fs::path(BUMPBALL_ASSETS_DIR).parent_path();
// Folders outside the game.
const std::set<std::string> NOT_GAME{"engine", "bench", "fuzz", "tools", "cmake", "scripts", "assets", "dist"};

// "Class::member" for every `static inline` data member that is not a constant; members of
// nested classes count as the outer class's.
std::vector<std::string> staticMembersIn(const fs::path& _header) {
    // Matches from the first column, so an indented nested class does not replace the outer name.
    // A line with a semicolon is refused, which keeps forward declarations such as `class Foo;`
    // out.
    static const std::regex classLine(R"(^(?:class|struct)\s+(\w+)\b[^;]*$)");
    // No parenthesis may come before the name, and the name must be followed by `{`, `=`, `;` or
    // the line's end. `static inline int count = 0;` yields `count`, while `static inline int
    // next() {` yields nothing.
    static const std::regex staticLine(R"(^\s*static\s+inline\s+(?!const\b|constexpr\b)([^(]*?)(\w+)\s*(?:[{=;]|$))");
    std::vector<std::string> found;
    std::ifstream in(_header);
    std::string outer = "?";
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, classLine)) {
            outer = m[1];
        } else if (std::regex_search(line, m, staticLine)) {
            found.push_back(outer + "::" + m[2].str());
        }
    }
    return found;
}

std::vector<std::string> gameStatics() {
    std::vector<std::string> all;
    for (const fs::directory_entry& top : fs::directory_iterator(SOURCE_ROOT)) {
        const std::string name = top.path().filename().string();
        // Files lying directly in the root are passed over, and so are hidden folders and names
        // that begin with "build", such as `build-debug`.
        if (!top.is_directory() || NOT_GAME.contains(name) || name.starts_with(".") || name.starts_with("build")) {
            continue;
        }
        for (const fs::directory_entry& f : fs::recursive_directory_iterator(top.path())) {
            const std::string path = f.path().generic_string();
            if (f.path().extension() == ".h" && path.find("/tests/") == std::string::npos) {
                for (std::string& s : staticMembersIn(f.path())) {
                    all.push_back(std::move(s));
                }
            }
        }
    }
    return all;
}

} // namespace

TEST(RunState, EveryStaticEventAndFieldOfTheGameHasAnOwner) {
    std::set<std::string> owned;
    for (const RunState::Entry& e : RunState::entries()) {
        // `insert` reports false for a name it already holds, so two owners claiming one member
        // fail here.
        EXPECT_TRUE(owned.insert(e.name).second) << e.name << " is named twice";
    }
    const std::vector<std::string> statics = gameStatics();
    // Without this floor a wrong path would give an empty list, and the search for missing owners
    // would pass with nothing examined.
    EXPECT_GT(statics.size(), 100u) << "the headers were not found under " << SOURCE_ROOT;
    std::string missing;
    // The comparison goes one way: an entry whose member no longer exists in the headers is not
    // reported.
    for (const std::string& s : statics) {
        if (!owned.contains(s)) {
            missing += "\n  " + s;
        }
    }
    EXPECT_TRUE(missing.empty()) << "static state that no <Folder>RunState.cpp names (see util/RunState.h):"
                                 << missing;
}

TEST(RunState, ABootedGameLeavesNoListenerOnAnyEventOnceReset) {
    {
        // The inner scope ends the game before the events are examined, because its destructor
        // does the reset being tested.
        BootedGame game(engine::testing::caseFolder(BUMPBALL_TEST_TMP));
        ASSERT_TRUE(game.runUntil([] { return GameInitialization::isInitialized(); }, 60 * 10));
        game.frames(60);
    }
    for (const RunState::Entry& e : RunState::entries()) {
        // Entries without this check are skipped; they count for the ownership test above alone.
        if (e.isClear) {
            EXPECT_TRUE(e.isClear()) << e.name << " still has listeners";
        }
    }
    engine::log::setEchoToStderr(true);
}
