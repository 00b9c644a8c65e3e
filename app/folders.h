#pragma once
// The two folders a run needs: where it saves (data) and what it plays (content).
#include <string>

#include "app/options.h"

namespace deflect::app {

// Makes the data folder the run's, with the log file in it. Never fails, as a game with nowhere
// to save still plays: says once when progress and the log cannot be saved there, and where
// they went when the folder is the fallback beside the working directory.
void openDataFolder(const Options& options);

// Points the assets at the content folder (--content-dir, DEFLECT_CONTENT_DIR, beside the
// executable) and checks that the game is in it; false and where it looked when not.
bool openContentFolder(const Options& options, std::string& error);

}  // namespace deflect::app
