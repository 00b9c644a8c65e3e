#pragma once
// --reset-progress: the development way back to a fresh install.
#include <string>

namespace deflect::app {

// Deletes the save file and the preference store of the data folder (which must be open),
// asking nothing. False and why when one of them is there and stays.
bool resetProgress(std::string& error);

}  // namespace deflect::app
