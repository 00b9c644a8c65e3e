#pragma once
// The toolkit ads layer's own result and callback: the same values as sdk::AdResult, kept
// apart so that this layer stands alone.
#include <cstdint>
#include <functional>

namespace sdk::toolkit_ads {

enum class AdResult : std::int32_t { Finished = 0, Skipped = 1, Failed = 2 };

using AdCallback = std::function<void(AdResult)>;

}  // namespace sdk::toolkit_ads
