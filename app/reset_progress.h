#pragma once
// --reset-progress: the development way back to a fresh install.
#include <string>
#include <vector>

namespace deflect::app {

struct ResetResult {
    std::vector<std::string> removed;  // the files removed, by name
    std::string error;                 // empty when every file is gone
};

// Deletes the save file and the preference store of the data folder (which must be open),
// asking nothing. Every file is checked first: when one of them cannot be removed, none is.
ResetResult resetProgress();

// The line that says what was done: "progress reset in DIR (...)", "progress not reset, nothing
// removed: ..." or, when a removal failed after the checks, "progress partly reset: ...".
std::string describeReset(const ResetResult& result, const std::string& dataDir);

}  // namespace deflect::app
