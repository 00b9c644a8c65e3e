#pragma once
#include "app/options.h"

namespace deflect::app {

// --preview-section and --preview-all, on the content folder already found: writes the
// pictures, says where on stdout (problems on stderr) and returns the exit code (0 when every
// picture was written, 1 otherwise).
int runPreviews(const Options& options);

}  // namespace deflect::app
