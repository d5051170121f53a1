// The words of the command line: a survey base name and an optional
// database base name (or "GOTSR").
#pragma once
#include <string>
#include <vector>

namespace qx::app {

struct CommandLineWords {
    std::string first;   // empty when there is none
    std::string second;  // upper-cased; empty when there is none
    bool skipTitle = false;  // the first word begins with ":" or ";"
};

// Joins the parameters with blanks, turns "," and "/" into blanks, and takes
// the first two words.
CommandLineWords splitCommandLine(const std::vector<std::string>& args);

}  // namespace qx::app
