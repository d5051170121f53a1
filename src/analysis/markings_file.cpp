/*
 * Saves the marked fields of a workspace as a named set in a text file, lists the sets of such a
 * file, and marks the fields of chosen sets again. Sets are identified by the line number of their
 * header: readMarkingSets hands the numbers out and loadMarkings takes them back, so the file must
 * not change between the two calls. Both split the text with linesOf and recognise headers with
 * isHeader, which keeps their numbering the same. Failures come back in a MarkingsOutcome.
 */
#include "analysis/markings_file.h"

#include <algorithm>

#include "platform/file_replace.h"
#include "platform/files.h"
#include "ui/text_utils.h"

namespace qx::analysis {

namespace {

// Must stay in capitals, because isHeader compares it with the upper-cased first word.
constexpr char HeaderWord[] = ".MARKINGS";
constexpr std::size_t NameLineLimit = 70;
constexpr std::size_t PickedSetNameLength = 12;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The file's lines, a CR before each LF dropped.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final LF adds no extra empty line, and a last line without LF is still returned. In that
    // case start ends up one past the size, which also stops the loop.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool isHeader(const std::string& line) {
    std::vector<std::string> words = wordsOf(line);
    return !words.empty() && ui::upperCase(words[0]) == HeaderWord;
}

// What follows the header word, leading blanks dropped.
std::string setNameOf(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    at = line.find_first_not_of(" \t", at + std::string(HeaderWord).size());
    return at == std::string::npos ? std::string() : line.substr(at);
}

// On failure the outcome is already filled in, so callers can return it as it is.
bool readLines(const std::string& fileName, std::vector<std::string>& lines, MarkingsOutcome& outcome) {
    std::string text;
    if (!platform::readWholeFile(fileName, text)) {
        outcome.result = MarkingsResult::CannotRead;
        outcome.ioCode = platform::lastIoResult();
        return false;
    }
    lines = linesOf(text);
    return true;
}

}  // namespace

std::string defaultMarkingsFile(const db::DatabaseHandle& handle) {
    return (handle.baseName.empty() ? std::string("NONAME") : handle.baseName) + MarkingsExtension;
}

std::string markingSetText(const std::string& setName, const std::vector<std::string>& names) {
    // The leading CR LF also ends the last line of the existing text if that had no line end;
    // without it the header could join that line and not be recognised.
    std::string text = "\r\n";
    text += std::string(HeaderWord) + " " + setName.substr(0, MaxMarkingSetName) + "\r\n";
    std::string line;
    for (const std::string& name : names) {
        line += " " + name;
        // Checked after a name is added, so names are never split and a line may run past the
        // limit. A line of 68 characters plus " AGE" is 72 long and is written out.
        if (line.size() > NameLineLimit) {
            text += line + "\r\n";
            line.clear();
        }
    }
    text += line + "\r\n";
    return text;
}

MarkingsOutcome saveMarkings(const std::string& fileName, const std::string& setName, const AnalysisWorkspace& ws) {
    MarkingsOutcome outcome;
    std::vector<std::string> names;
    for (int field : markingOrder(ws)) {
        const int entry = entryOfField(ws, field);
        // A marked field without an entry in the field list has no name to write and is left out.
        if (entry >= 0) names.push_back(ws.fieldList[static_cast<std::size_t>(entry)].name);
    }
    // Decided before the file is touched, so an empty save neither creates nor rewrites it.
    if (names.empty()) {
        outcome.result = MarkingsResult::NothingMarked;
        return outcome;
    }
    // Appending keeps every set already there: they are read first and
    // written again ahead of the new one.
    std::string text;
    // A missing file just starts with empty text. An existing one that cannot be read must stop
    // the save, because replacing it with the new set alone would lose all earlier sets.
    if (platform::fileExists(fileName) && !platform::readWholeFile(fileName, text)) {
        outcome.result = MarkingsResult::CannotWrite;
        outcome.ioCode = platform::lastIoResult();
        return outcome;
    }
    text += markingSetText(setName, names);
    if (int code = platform::replaceWithText(fileName, text); code != 0) {
        outcome.result = MarkingsResult::CannotWrite;
        outcome.ioCode = code;
        // The replacement reports through its return value; the code is copied here so that anyone
        // asking lastIoResult sees the same one.
        platform::lastIoResult() = code;
    }
    return outcome;
}

MarkingsOutcome readMarkingSets(const std::string& fileName, std::vector<MarkingSetHeader>& sets) {
    MarkingsOutcome outcome;
    // Emptied before reading, so after a failure the caller is not left with sets of another file.
    sets.clear();
    std::vector<std::string> lines;
    if (!readLines(fileName, lines, outcome)) return outcome;
    // Line numbers count from 1 and keep sets apart even when their shortened names are the same.
    for (std::size_t n = 0; n < lines.size(); ++n)
        if (isHeader(lines[n])) sets.push_back({setNameOf(lines[n]).substr(0, PickedSetNameLength), static_cast<int>(n) + 1});
    if (sets.empty()) outcome.result = MarkingsResult::NoSets;
    return outcome;
}

MarkingsOutcome loadMarkings(const std::string& fileName, const std::vector<int>& chosenHeaderLines,
                             AnalysisWorkspace& ws) {
    MarkingsOutcome outcome;
    std::vector<std::string> lines;
    if (!readLines(fileName, lines, outcome)) return outcome;
    bool anySet = false;
    // False until a chosen header is met, so text above the first header is ignored.
    bool inChosen = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (isHeader(lines[n])) {
            anySet = true;
            const int lineNo = static_cast<int>(n) + 1;
            // Decided anew at each header, so a set that was not chosen ends the chosen one before
            // it. A number that is not a header line has no effect.
            inChosen = std::find(chosenHeaderLines.begin(), chosenHeaderLines.end(), lineNo) != chosenHeaderLines.end();
            continue;
        }
        if (!inChosen) continue;
        // Names must match the field list exactly, including case, unlike the header word.
        for (const std::string& word : wordsOf(lines[n])) {
            auto found = std::find_if(ws.fieldList.begin(), ws.fieldList.end(),
                                      [&](const FieldPickEntry& e) { return e.name == word; });
            if (found == ws.fieldList.end()) {
                ++outcome.unknownNames;
                continue;
            }
            if (markEntry(ws, static_cast<int>(found - ws.fieldList.begin()))) ++outcome.newlyMarked;
        }
    }
    // Reported only when the file has no header at all. If there are sets but none was chosen, the
    // result stays Done with both counts at 0.
    if (!anySet) outcome.result = MarkingsResult::NoSets;
    return outcome;
}

}  // namespace qx::analysis
