// The analytics file, as the report reads it: every line an event or a malformed line, never a
// crash; every event read is written again and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/analytics_funnel.h"
#include "engine/platform/analytics_line.h"
#include "fuzz_folder.h"

namespace {

engine::AnalyticsLine viewOf(const engine::AnalyticsRecord& r) {
    return {r.timeMs, r.session, r.kind,   r.name,  r.status,
            r.level,  r.score,   r.result, r.build, r.cohort};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::AnalyticsTally tally;
    tally.addFile("analytics.jsonl", text);
    const engine::AnalyticsSummary summary = tally.summary();
    if (summary.events + summary.malformedCount > std::int64_t(size) + 1)
        fuzz::roundTripFailed("the number of lines");

    std::string why;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const auto record = engine::parseAnalyticsLine(text.substr(at, end - at), why);
        at = end + 1;
        if (!record) continue;
        char line[1024];
        const size_t length = engine::formatAnalyticsLine(viewOf(*record), line);
        if (length == 0) continue;  // too long for the writer's lines
        const auto again = engine::parseAnalyticsLine({line, length - 1}, why);
        if (!again) fuzz::roundTripFailed("an event into a malformed line: " + why);
        if (!(*again == *record)) fuzz::roundTripFailed("an event");
    }
    return 0;
}
