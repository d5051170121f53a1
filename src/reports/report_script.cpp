/*
 * Splits a script into headings and columns. readScriptFile loads the lines; readReportLines then
 * sorts them by their first character and by whether the opening brace has been passed.
 * Dot-commands run as they are met, so a script refused at a later line has already had its
 * earlier commands carried out.
 */
#include "reports/report_script.h"

#include "devices/output_channel.h"
#include "platform/text_reader.h"
#include "reports/dot_commands.h"
#include "ui/dialogs.h"

namespace qx::reports {

namespace {

constexpr std::size_t MaxLine = 255;

// Adds the columns of a field list; false after "Fieldname not found".
bool addColumns(const db::DatabaseHandle& handle, const std::string& list, std::vector<ReportColumn>& columns) {
    for (const std::string& written : columnWords(list)) {
        ReportColumn c;
        if (!parseColumn(handle, written, c)) {
            ui::messageBox("Fieldname not found", written);
            return false;
        }
        columns.push_back(c);
    }
    return true;
}

}  // namespace

bool readReportLines(const db::DatabaseHandle& handle, const std::vector<std::string>& lines, ReportScript& script) {
    script = ReportScript{};
    bool inFields = false;
    for (const std::string& line : lines) {
        if (!line.empty() && line.front() == '*') continue;
        if (!line.empty() && line.front() == '.') {
            if (runReportCommand(handle, line) == CommandResult::Unsupported) return false;
            continue;
        }
        std::string list = line;
        if (!inFields) {
            // Text before the brace on the same line is dropped: "Name {AGE SEX}" leaves the list
            // "AGE SEX" and adds no heading. From here on every line that is not a "*" line or a
            // command is read as field names.
            const std::size_t open = line.find('{');
            if (open == std::string::npos) {
                script.headings.push_back(line);
                continue;
            }
            inFields = true;
            list = line.substr(open + 1);
        }
        if (const std::size_t close = list.find('}'); close != std::string::npos) list.resize(close);
        if (!addColumns(handle, list, script.columns)) return false;
    }
    if (script.columns.empty()) {
        ui::messageBox("Not enough fieldnames");
        return false;
    }
    return true;
}

bool readScriptFile(const std::string& name, std::vector<std::string>& lines) {
    lines.clear();
    platform::TextReader reader;
    if (!devices::openSharedText(name, reader)) return false;
    std::string line;
    while (reader.readLine(line)) {
        if (line.size() > MaxLine) line.resize(MaxLine);
        lines.push_back(line);
    }
    // The loop ends in the same way at the end of the file and on a read error; only this code
    // tells them apart. It is fetched while the reader is still open.
    const int error = reader.error();
    reader.close();
    if (error != 0) {
        devices::reportIoError(error, name);
        return false;
    }
    return true;
}

}  // namespace qx::reports
