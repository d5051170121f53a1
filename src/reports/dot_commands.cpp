/*
 * Carries out one dot-command line. commandWords splits off the command, and runReportCommand
 * passes the arguments to a handler that writes into the shared reportOptions(). Settings add up
 * over the lines of a script: a second SORT appends its keys behind those of the first.
 */
#include "reports/dot_commands.h"

#include <cmath>

#include "reports/report_options.h"
#include "select/condition_fields.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::reports {

namespace {

// The length of "DESCEND"; it must change together with that literal in sortCommand.
constexpr int DescendingLength = 7;

bool unsupportedCommand(const std::string& word) {
    static const char* const words[] = {"OPEN", "LINK", "LINKFIELD", "QUERY", "CASE", "GROUP", "CALC"};
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

// The fields the words name, at most `limit` in all; unknown names are
// reported and skipped.
void addFields(const db::DatabaseHandle& handle, const std::string& word, std::vector<int>& fields, int limit) {
    // Field numbers count from 1, and 0 means the name is unknown.
    const int n = select::fieldNamed(handle, word);
    if (n == 0 || !select::conditionField(handle, n)) {
        ui::messageBox("Fieldname not found", word);
        return;
    }
    // Fields beyond the limit are dropped without a message, while an unknown name is still
    // reported when the list is full.
    if (static_cast<int>(fields.size()) < limit) fields.push_back(n);
}

// DESCEND may stand anywhere among the words and holds for all keys, not just the one beside it.
// Both it and BY are taken before the field lookup, so fields with those names cannot be sort keys
// here.
void sortCommand(const db::DatabaseHandle& handle, const std::string& arguments) {
    ReportOptions& o = reportOptions();
    std::string rest = arguments, word;
    while (ui::nextWord(rest, word)) {
        if (ui::noBlanksUpper(word, DescendingLength) == "DESCEND") {
            o.descending = true;
            continue;
        }
        if (ui::upperCase(word) == "BY") continue;
        addFields(handle, word, o.sortFields, MaxSortKeys);
    }
}

void checkCommand(const db::DatabaseHandle& handle, const std::string& arguments) {
    std::string rest = arguments, word;
    while (ui::nextWord(rest, word)) addFields(handle, word, reportOptions().checkFields, MaxCheckFields);
}

// "LINESPERPAGE=60" and "LINESPERPAGE 60" both work: the arguments arrive as "=60" or " 60", and
// the equals sign is taken off before parsing.
void linesCommand(const std::string& arguments) {
    std::string s = ui::trimLeft(arguments);
    if (!s.empty() && s.front() == '=') s.erase(0, 1);
    s = ui::trimRight(ui::trimLeft(s));
    const ui::ParsedNumber n = ui::parseNumber(s);
    // Text that is not a number leaves the setting as it was. The bound keeps the rounded value
    // within an int; 60.5 becomes 61.
    if (s.empty() || n.errorPosition != 0 || std::fabs(n.value) > 1.0e9) return;
    reportOptions().linesPerPage = static_cast<int>(std::lround(n.value));
}

}  // namespace

// The first character is dropped unread as the dot. ".SORT BY NAME" gives "SORT" and " BY NAME";
// the separator stays in front of the arguments, so linesCommand can still see an equals sign. A
// line with nothing after the dot gives two empty strings.
CommandWords commandWords(const std::string& line) {
    CommandWords out;
    std::string rest = line.substr(line.empty() ? 0 : 1);
    std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string::npos) return out;
    std::size_t end = rest.find_first_of(" ,=", start);
    out.command = ui::upperCase(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end != std::string::npos) out.arguments = rest.substr(end);
    return out;
}

CommandResult runReportCommand(const db::DatabaseHandle& handle, const std::string& line) {
    const CommandWords w = commandWords(line);
    if (w.command == "SORT") sortCommand(handle, w.arguments);
    else if (w.command == "LINESPERPAGE") linesCommand(w.arguments);
    else if (w.command == "MANUALFEED") reportOptions().manualFeed = true;
    else if (w.command == "CHECK") checkCommand(handle, w.arguments);
    else if (unsupportedCommand(w.command)) {
        ui::showLines({"This command is not in QUORIX", "Please use DOCUFORM", line, "", "Press any key"},
                      ui::color(ui::Role::Notes));
        return CommandResult::Unsupported;
    }
    return CommandResult::Done;
}

}  // namespace qx::reports
