/*
 * Reads a mailmerge template in one pass over its lines. Comment lines are skipped, dot-commands
 * set label settings or go on to the report command handler, and other lines are split at their
 * braces into text and columns. Since the handler changes the shared report options during
 * reading, those must be reset before the call. The label sizes are settled only after the last
 * line, when both settings are known.
 */
#include "reports/mailmerge_template.h"

#include <algorithm>
#include <charconv>

#include "db/open_database.h"
#include "platform/memory_info.h"
#include "reports/dot_commands.h"
#include "ui/dialogs.h"
#include "ui/path_split.h"

namespace qx::reports {

namespace {

// Free memory demanded before each text line is split; below it the reading fails.
constexpr std::int64_t LineBytes = 5000;
// The widest row of labels, all labels across taken together.
constexpr int MaxLine = 255;

// Gives 0 when there is no number or it does not fit an int. Characters after the digits are
// ignored, so "3,x" gives 3.
int firstNumber(const std::string& arguments) {
    std::string rest = arguments, word;
    std::size_t start = rest.find_first_not_of(" ,");
    if (start == std::string::npos) return 0;
    rest = rest.substr(start);
    int value = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return value;
}

// Splits the line at its braces; false after "Fieldname not found".
bool splitLine(const db::DatabaseHandle& handle, const std::string& line, TemplateLine& out) {
    std::size_t pos = 0;
    for (;;) {
        // "Dear {NAME}," makes two pieces: "Dear " with the NAME column, then "," without columns.
        // An empty line still makes one empty piece, so it keeps its place in the template.
        TemplatePiece piece;
        const std::size_t open = line.find('{', pos);
        piece.text = line.substr(pos, open == std::string::npos ? std::string::npos : open - pos);
        if (open != std::string::npos) {
            const std::size_t close = line.find('}', open + 1);
            // A list without its "}" drops the rest of the line.
            const std::string list = close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
            for (const std::string& written : columnWords(list)) {
                ReportColumn c;
                if (!parseColumn(handle, written, c)) {
                    ui::messageBox("Fieldname not found", written);
                    return false;
                }
                piece.columns.push_back(c);
                // Set for special columns such as DATE too, not just for database fields.
                out.hasFields = true;
            }
            pos = close == std::string::npos ? line.size() : close + 1;
        }
        out.pieces.push_back(std::move(piece));
        if (open == std::string::npos || pos >= line.size()) return true;
    }
}

}  // namespace

bool MailTemplate::hasFields() const {
    return std::any_of(lines.begin(), lines.end(), [](const TemplateLine& l) { return l.hasFields; });
}

bool readMailTemplate(const db::DatabaseHandle& handle, const std::vector<std::string>& lines,
                      const std::string& fileName, MailTemplate& out) {
    out = MailTemplate{};
    bool widthGiven = false, acrossGiven = false;
    for (const std::string& line : lines) {
        if (!line.empty() && line.front() == '*') continue;
        if (!line.empty() && line.front() == '.') {
            std::string command = line;
            // Lets "WIDTH=30" be read like "WIDTH 30".
            std::replace(command.begin(), command.end(), '=', ' ');
            const CommandWords w = commandWords(command);
            if (w.command == "END") break;
            if (w.command == "PAGE") {
                TemplateLine page;
                page.pageBreak = true;
                out.lines.push_back(page);
            } else if (w.command == "WIDTH") {
                // The first WIDTH counts and later ones are ignored, even when the first gave 0.
                // LABELS and ACROSS share one such flag.
                if (!widthGiven) out.width = firstNumber(w.arguments);
                widthGiven = true;
            } else if (w.command == "LABELS" || w.command == "ACROSS") {
                if (!acrossGiven) out.across = firstNumber(w.arguments);
                acrossGiven = true;
            } else if (w.command == "CAPS") {
                out.caps = true;
            } else {
                runReportCommand(handle, command);  // an unsupported one is shown; the reading goes on
            }
            continue;
        }
        if (platform::freeMemory() < LineBytes) {
            ui::messageBox(db::NotEnoughMemoryMessage);
            return false;
        }
        TemplateLine t;
        if (!splitLine(handle, line, t)) return false;
        out.lines.push_back(std::move(t));
    }
    if (!out.hasFields()) {
        ui::messageBox("No fieldname", ui::withoutDirectory(fileName));
        return false;
    }
    // Width 30 with 10 across is cut to 255 / 30 = 8 across. The width is capped at 255 first, so
    // the quotient is at least 1 and label mode stays on.
    if (out.labels()) {
        if (out.width <= 0) out.width = DefaultLabelWidth;
        out.width = std::min(out.width, MaxLine);
        // Compared by division: a huge ACROSS must not overflow the product.
        if (out.across > MaxLine / out.width) out.across = MaxLine / out.width;
    }
    return true;
}

}  // namespace qx::reports
