#pragma once
// Runs the deflect program in this process, as `deflect <args>` would.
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

}  // namespace testing_app
