#pragma once
// Runs the deflect program in this process, as `deflect <args>` would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run.h"

namespace testing_app {

inline int runApp(std::vector<std::string> args) {
    args.insert(args.begin(), "deflect");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return deflect::app::run(int(argv.size()), argv.data());
}

struct AppOutput {
    int status;
    std::string out;
    std::string err;
};

// The same with what it prints captured.
inline AppOutput runAppCaptured(std::vector<std::string> args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = runApp(std::move(args));
    return {status, ::testing::internal::GetCapturedStdout(),
            ::testing::internal::GetCapturedStderr()};
}

}  // namespace testing_app
