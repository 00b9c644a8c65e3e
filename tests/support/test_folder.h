#pragma once
// A fresh, empty folder named after the running test, under the test temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path freshTestFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::path(::testing::TempDir()) /
                     (prefix + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_support
