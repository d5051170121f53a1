// The program's own options, taken off the front of the command line.
#pragma once
#include <string>
#include <vector>

namespace qx::app {

struct RunOptions {
    std::string scriptPath;  // --script FILE: a key script instead of the terminal
    std::string snapPath;    // --snap FILE
    bool snapAttrs = false;  // --snap-attrs
    std::string pngDir;      // --png-dir DIR
    std::string checkSurveyPath;  // --check-survey FILE: compile it without the screen
    std::string exportPath;  // --export OUT: write the database as OUT without the screen
    std::string queryPath;   // --query FILE: with --export, the query file that selects
    bool showHelp = false;   // --help
    bool showVersion = false;
    std::vector<std::string> words;  // everything else: survey and database names
};

// False with `error` set when an option is missing its value or unknown.
bool parseRunOptions(int argc, const char* const* argv, RunOptions& out, std::string& error);
const char* usageText();

}  // namespace qx::app
