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
    // The first argument with a blank inside, as given: blanks part the
    // words, so a name holding one cannot be named here.
    std::string nameWithBlank;
};

// Joins the parameters with blanks, turns "," and "/" into blanks, and takes
// the first two words.
CommandLineWords splitCommandLine(const std::vector<std::string>& args);

// The survey file the first word names: its directory (the current one when
// it gives none) and base name with ".SUR"; the extension typed is ignored.
std::string commandLineSurvey(const CommandLineWords& words);
// The database file: the second word's directory and base name, or the
// survey's when there is no second word or it is "GOTSR", with ".DAT".
std::string commandLineDatabase(const CommandLineWords& words);

}  // namespace qx::app
