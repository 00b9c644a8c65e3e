#pragma once
// A fresh, empty folder for one test, removed after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/test_folder.h"

namespace testing_platform {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing_support::freshTestFolder("deflect-"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string contents(const std::filesystem::path& file) const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void put(const std::filesystem::path& file, const std::string& text) const {
        std::ofstream(file, std::ios::binary) << text;
    }
    // The names in `folder`, hidden ones too (a left-over temporary file shows here).
    std::set<std::string> names(const std::filesystem::path& folder) const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            out.insert(entry.path().filename().string());
        return out;
    }

    std::filesystem::path dir;
};

}  // namespace testing_platform
