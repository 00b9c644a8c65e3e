#pragma once
// deflect --analytics-report [--data-dir D] [--json]: the funnel of the analytics the game
// left in its data folder, as a table or as JSON.
#include <string>

#include "app/options.h"
#include "engine/platform/analytics_funnel.h"

namespace deflect::app {

// Prints the report of the data folder's analytics: 0 when the file was read, 1 when there is
// none or it cannot be read (said on stderr). Reads only: the folder is left as it was.
int runAnalyticsReport(const Options& options);

std::string analyticsReportText(const engine::AnalyticsSummary& summary);
std::string analyticsReportJson(const engine::AnalyticsSummary& summary);

}  // namespace deflect::app
