#pragma once
// Scratch folders of a test case's own, shared by the test binaries of every folder.
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace engine::testing {

// "<root>/<suite>.<test>", with the slashes of parameterised names turned into underscores.
inline std::filesystem::path caseFolder(const std::filesystem::path& root) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return root / name;
}

// Empties the folder and makes it where settings records go; logs stay off the terminal.
inline void useAsFreshDataFolder(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::app::setPersistentDataPath(folder);
    engine::log::setEchoToStderr(false);
}

} // namespace engine::testing
