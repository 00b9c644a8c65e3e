/*
 * Maps an AdResult to a fixed string, with a value outside the enumerators also named "Failed".
 */
#include "sdk/ads/ad_result.h"

namespace sdk {

const char* adResultName(AdResult result) {
    switch (result) {
        case AdResult::Finished:
            return "Finished";
        case AdResult::Skipped:
            return "Skipped";
        case AdResult::Failed:
            return "Failed";
    }
    return "Failed";
}

}  // namespace sdk
