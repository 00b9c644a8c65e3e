#pragma once

namespace deflect::app {

// The deflect program: parses the command line, runs the game, returns the exit code.
int run(int argc, char** argv);

}  // namespace deflect::app
