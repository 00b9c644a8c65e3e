#pragma once
// Opening an address in the user's browser, and starting programs without a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// http:// or https:// (in any case) followed by a host; no control characters (a line break
// would let one address pass for two lines of a log or of a launcher's input).
bool isOpenableUrl(std::string_view url);

// Opens `url` with the desktop's opener (xdg-open), started as a child process that gets the
// address as its one argument: no shell sees it, so `;`, `$(...)` or spaces in it stay plain
// text. A refused address, or an opener that cannot be started, is logged and gives false.
bool openUrl(std::string_view url);

// Starts `argv[0]` (found on PATH unless it names a path) with these arguments and does not
// wait for it. The child's id, or -1 and why.
int spawnProcess(const std::vector<std::string>& argv, std::string& error);

// Test seam: what openUrl starts its opener with (argv[0] is "xdg-open"). Empty: spawnProcess.
using ProcessLauncher =
    std::function<bool(const std::vector<std::string>& argv, std::string& error)>;
void setUrlLauncher(ProcessLauncher launcher);

}  // namespace engine
