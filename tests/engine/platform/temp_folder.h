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
        return testing_support::fileText(file);
    }
    void put(const std::filesystem::path& file, const std::string& text) const {
        testing_support::writeText(file, text);
    }
    std::set<std::string> names(const std::filesystem::path& folder) const {
        return testing_support::fileNames(folder);
    }

    std::filesystem::path dir;
};

}  // namespace testing_platform
