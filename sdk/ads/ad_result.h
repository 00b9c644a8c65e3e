#pragma once
// What became of an ad, and the callback that carries it. A show calls its callback exactly once.
#include <cstdint>
#include <functional>

namespace sdk {

enum class AdResult : std::int32_t {
    Finished = 0,  // watched to the end
    Skipped = 1,   // the player closed it early
    Failed = 2,    // nothing could be shown, or the network reported an error
};

using AdCallback = std::function<void(AdResult)>;

const char* adResultName(AdResult result);

}  // namespace sdk
