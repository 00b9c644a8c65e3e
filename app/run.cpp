#include "app/run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace deflect::app {

int run(int argc, char** argv) {
    const ParseResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "deflect: %s\n%s", parsed.error.c_str(), usage().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    engine::log::setFile(options.dataDir + "/deflect.log");
    engine::Scene scene;
    const int frames = options.frames.value_or(600);
    const float frameTime = 1.0f / 60.0f;
    for (int i = 0; i < frames; ++i) scene.frame(frameTime);
    return 0;
}

}  // namespace deflect::app
