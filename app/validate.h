#pragma once
// deflect --validate: the content validator over the game's content folder.
#include "app/options.h"

namespace deflect::app {

// Prints each problem of the content folder on stdout, one a line, and returns 1 when there
// is any; otherwise prints a one-line summary and returns 0. 1 as well when there is no
// content folder to check.
int validateContent(const Options& options);

}  // namespace deflect::app
