/*
 * Sorts the command line into options and plain words in one pass, then refuses combinations that
 * do not go together. Options may stand before, between or after the words, and a repeated one
 * keeps its last value. The first problem found ends the parse with out partly filled, so out is
 * complete only after a true result.
 */
#include "app/run_options.h"

#include <string_view>

namespace qx::app {

bool parseRunOptions(int argc, const char* const* argv, RunOptions& out, std::string& error) {
    // Drops what an earlier parse left in out; error keeps its old text unless something fails.
    out = RunOptions{};
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument whatever it looks like, so "--script --snap" gives the script
        // path "--snap". Advancing i keeps the value from being read again as an option or word.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--script") {
            if (!value(out.scriptPath)) return false;
        } else if (a == "--snap") {
            if (!value(out.snapPath)) return false;
        } else if (a == "--png-dir") {
            if (!value(out.pngDir)) return false;
        } else if (a == "--check-survey") {
            if (!value(out.checkSurveyPath)) return false;
        } else if (a == "--export") {
            if (!value(out.exportPath)) return false;
        } else if (a == "--query") {
            if (!value(out.queryPath)) return false;
        } else if (a == "--snap-attrs") {
            out.snapAttrs = true;
        } else if (a == "--help" || a == "-h") {
            out.showHelp = true;
        } else if (a == "--version") {
            out.showVersion = true;
        } else if (a.size() > 2 && a.substr(0, 2) == "--") {
            error = "unknown option " + std::string(a);
            return false;
        } else {
            // A lone "--" and a single-dash word such as "-x" also end up here.
            out.words.emplace_back(a);
        }
    }
    // An empty path counts as not given, here and in the checks below.
    if (out.scriptPath.empty() && (!out.snapPath.empty() || out.snapAttrs || !out.pngDir.empty())) {
        error = "--snap, --snap-attrs and --png-dir need --script";
        return false;
    }
    if (!out.checkSurveyPath.empty() && (!out.scriptPath.empty() || !out.words.empty())) {
        error = "--check-survey takes only the survey file";
        return false;
    }
    if (!out.queryPath.empty() && out.exportPath.empty()) {
        error = "--query needs --export";
        return false;
    }
    // One or two words pass: the survey, then the database. As --script is refused here, the
    // snapshot options that need it are ruled out too.
    if (!out.exportPath.empty() &&
        (!out.scriptPath.empty() || !out.checkSurveyPath.empty() || out.words.empty() || out.words.size() > 2)) {
        error = "--export takes the output file, the survey and optionally the database";
        return false;
    }
    return true;
}

// Must be kept in step with the parser by hand. The leading ':' or ';' is not examined there; such
// a word goes into words unchanged.
const char* usageText() {
    return "usage: quorix [SURVEY [DATABASE|GOTSR]]\n"
           "       quorix --script FILE [--snap FILE] [--snap-attrs] [--png-dir DIR] [SURVEY [DATABASE]]\n"
           "       quorix --check-survey FILE\n"
           "       quorix --export OUT SURVEY [DATABASE] [--query FILE]\n"
           "       quorix --help | -h | --version\n"
           "A first word starting with ':' or ';' skips the title screen.\n"
           "--check-survey compiles FILE without the screen, prints each error as\n"
           "FILE:LINE: message and then the database fields as NAME TYPE WIDTH;\n"
           "the exit status is 0 when there were no errors, 1 otherwise.\n"
           "--export writes the active cases of DATABASE (the survey's .DAT when\n"
           "omitted), labelled from SURVEY, as OUT: .sav, .zsav, .por, .dta, .xpt or\n"
           ".csv; --query FILE selects the cases and fields as that query file does.\n";
}

}  // namespace qx::app
