/*
 * Joins the program's arguments into one text, takes at most two words from it, and builds a
 * survey path and a database path from those words. Since the text is joined first, the two names
 * may come as one argument or as two. Both path functions expect the CommandLineWords that
 * splitCommandLine returns.
 */
#include "app/command_line.h"

#include "platform/files.h"
#include "ui/path_split.h"
#include "ui/text_utils.h"

namespace qx::app {

namespace {
// A "/" separates the survey from the database name ("S/T"), unless it is
// part of a path: at the start of the word, or after a directory that exists.
std::string separateWords(const std::string& arg) {
    std::string out = arg;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == ',') out[i] = ' ';
        if (out[i] != '/') continue;
        // Separators already passed are blanks by now, so the word starts after the last of them.
        std::size_t wordStart = out.rfind(' ', i);
        wordStart = wordStart == std::string::npos ? 0 : wordStart + 1;
        // The tested text includes the slash: with a directory "data" but none named "data/S",
        // "data/S/T" becomes "data/S T".
        bool pathSlash = i == wordStart || platform::directoryExists(out.substr(wordStart, i - wordStart + 1));
        if (!pathSlash) out[i] = ' ';
    }
    return out;
}
}  // namespace

CommandLineWords splitCommandLine(const std::vector<std::string>& args) {
    CommandLineWords w;
    std::string text;
    for (const std::string& a : args) {
        if (!text.empty()) text += ' ';
        text += separateWords(a);
        const std::string name = ui::trimLeft(ui::trimRight(a));
        if (w.nameWithBlank.empty() && name.find(' ') != std::string::npos) w.nameWithBlank = name;
    }
    if (!ui::nextWord(text, w.first)) return w;
    if (w.first[0] == ':' || w.first[0] == ';') {
        w.skipTitle = true;
        return w;
    }
    std::string second;
    if (ui::nextWord(text, second)) w.second = ui::upperCase(second);
    return w;
}

std::string commandLineSurvey(const CommandLineWords& words) {
    ui::PathParts parts = ui::splitPath(words.first);
    return parts.directory + parts.baseName + ".SUR";
}

std::string commandLineDatabase(const CommandLineWords& words) {
    ui::PathParts survey = ui::splitPath(words.first);
    // The comparison works for any typed case because splitCommandLine upper-cases the second
    // word.
    if (words.second.empty() || words.second == "GOTSR") return survey.directory + survey.baseName + ".DAT";
    ui::PathParts named = ui::splitPath(words.second);
    std::string directory = named.directory.empty() ? survey.directory : named.directory;
    return directory + named.baseName + ".DAT";
}

}  // namespace qx::app
