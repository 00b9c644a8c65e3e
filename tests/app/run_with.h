#pragma once
// Runs the deflect program in this process with these arguments; returns its exit code.
#include <string>
#include <vector>

#include "app/run.h"

namespace app_test {

inline int runWith(std::vector<std::string> args) {
    args.insert(args.begin(), "deflect");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return deflect::app::run(int(argv.size()), argv.data());
}

}  // namespace app_test
