#pragma once
// A scratch folder for one app test, the working directory and the environment put back after
// it, and the shared content folder and log file let go.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/test_folder.h"

namespace testing_app {

class AppFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::freshTestFolder("deflect-app-");
        savedCwd_ = std::filesystem::current_path();
        gameContent = engine::findContentFolder().path.string();
    }
    void TearDown() override {
        std::filesystem::current_path(savedCwd_);
        env.restore();
        engine::log::setFile({});
        engine::setContentDir({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The lines of the program's own that went to stderr ("deflect: ...").
    static std::vector<std::string> programLines(const std::string& stderrText) {
        std::vector<std::string> lines;
        std::istringstream in(stderrText);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("deflect: ", 0) == 0) lines.push_back(line);
        return lines;
    }

    std::filesystem::path dir;
    std::string gameContent;  // the content folder the tests run with
    testing_support::ScopedEnvironment env;

private:
    std::filesystem::path savedCwd_;
};

}  // namespace testing_app
