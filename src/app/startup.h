// Start-up and shutdown of a run.
#pragma once
#include <string>
#include <vector>

namespace qx::app {

struct StartOptions {
    std::vector<std::string> words;  // the command line after the options
    bool monochrome = false;         // the display has no colours
};

// Prepares the run in its fixed order up to the main menu.
void startUp(const StartOptions& options);
// Closes what the run opened; the caller then gives the terminal back.
void shutDown();

}  // namespace qx::app
