/*
 * Prepares the data folder that persistence tests run against and puts the process-wide settings
 * back afterwards. SetUp picks a folder for the running case and makes it the persistent data
 * path, so records saved by name land where the file helpers look. Those helpers work on the disk
 * directly, without the record code, which lets a test plant broken bytes or compare exact ones. A
 * derived fixture that overrides SetUp or TearDown has to call the base version, first in SetUp
 * and last in TearDown.
 */
#pragma once
// Gives each test its own empty persistent data folder and quiet logs.
#include "engine/core/tests/CaseFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "persistence/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TestDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
        engine::testing::useAsFreshDataFolder(folder);
    }

    void TearDown() override {
        // The hook, the data path and the echo setting are global, so a test that left them
        // changed would affect the next one in the same process.
        atomic_file::setFaultHook({});
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }

    std::filesystem::path pathOf(const std::string& name) const { return folder / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(pathOf(name)); }

    // A file that cannot be opened gives an empty vector, the same as an empty file; use exists()
    // to tell them apart.
    std::vector<std::uint8_t> readBytes(const std::string& name) const {
        std::ifstream in(pathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(pathOf(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives no fixed order, so the names are sorted to let tests compare
        // whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
};
