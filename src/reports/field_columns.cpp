/*
 * Turns written column specifications into ReportColumn values, and those into the text line of
 * one case. parseColumn copies the field's position, width and type into the column, so a column
 * fits only records of the database it was parsed against. For each case columnLine takes the
 * value from columnText and joins it on with appendColumn, carrying the previous column's width
 * along because that decides whether a blank goes between them.
 */
#include "reports/field_columns.h"

#include <charconv>

#include "reports/field_value.h"
#include "select/condition_fields.h"
#include "survey/open_survey.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::reports {

namespace {

// The longest line built, and also the cap on a column's width and decimals.
constexpr std::size_t MaxLine = 255;
constexpr std::size_t DecimalsLength = 10;

// An integer written after a column's name; 0 when it is not one.
int writtenNumber(std::string_view text) {
    const std::string s = ui::trimRight(ui::trimLeft(std::string(text)));
    int value = 0;
    // The whole text must be digits, with an optional minus: "12x" and a number too big for an int
    // both give 0.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    return value;
}

// The special kinds must not be negative, since parseColumn takes a value below 0 as no match.
int specialKind(const std::string& name) {
    if (name == "DATE") return DateColumn;
    if (name == "TIME") return TimeColumn;
    if (name == "CASE") return CaseColumn;
    if (name == "SPACE") return SpaceColumn;
    return -1;
}

// Pads or cuts to the width: at 4, "AB" gets two blanks and "ABCDEF" becomes "ABCD". A width of 0
// or less leaves the text alone.
std::string fitted(std::string s, int width) {
    if (width <= 0) return s;
    s.resize(static_cast<std::size_t>(width), ' ');
    return s;
}

}  // namespace

bool parseColumn(const db::DatabaseHandle& handle, std::string_view written, ReportColumn& out) {
    out = ReportColumn{};
    const std::size_t colon = written.find(':');
    // Blanks inside the name are dropped, so "Last Name:12:2" looks up "LASTNAME" with width 12
    // and 2 decimals.
    std::string name;
    for (char c : written.substr(0, colon))
        if (c != ' ') name += c;
    name = ui::upperCase(name);
    if (colon != std::string_view::npos) {
        const std::string_view rest = written.substr(colon + 1);
        const std::size_t second = rest.find(':');
        out.width = std::min(writtenNumber(rest.substr(0, second)), static_cast<int>(MaxLine));
        // More decimals than a line holds would only ever be cut off.
        if (second != std::string_view::npos)
            out.decimals = std::min(writtenNumber(rest.substr(second + 1, DecimalsLength)), static_cast<int>(MaxLine));
    }
    // Fields are tried before the special words, so a database field called DATE hides the date
    // column.
    const int n = name.empty() ? 0 : select::fieldNamed(handle, name);
    if (const db::FieldDef* f = n > 0 ? select::conditionField(handle, n) : nullptr) {
        out.kind = FieldColumn;
        out.field = n;
        out.position = f->position;
        out.fieldWidth = f->width;
        out.fieldType = f->questionType;
        out.question = f->question;
        return true;
    }
    const int kind = specialKind(name);
    if (kind < 0) return false;
    out.kind = kind;
    return true;
}

std::vector<std::string> columnWords(const std::string& list) {
    std::vector<std::string> out;
    std::string rest = list, word;
    while (ui::nextWord(rest, word)) out.push_back(word);
    return out;
}

std::string columnText(const ReportColumn& c, const char* record, std::uint32_t caseNumber,
                       const ui::DateTimeText& now) {
    switch (c.kind) {
        case FieldColumn: {
            const std::string_view raw(record + c.position - 1, static_cast<std::size_t>(c.fieldWidth));
            // Question numbers count from 1. A field without a question in the survey has no item
            // to format by, so its raw text is printed.
            const bool asked = c.question > 0 && static_cast<std::size_t>(c.question) <= survey::endItem();
            if (!asked) return ui::trimRight(std::string(raw));
            const survey::SurveyItem& item = survey::loadItem(static_cast<std::size_t>(c.question - 1));
            return ui::trimRight(formatFieldValue(item, c.width, c.decimals, raw));
        }
        case DateColumn: return now.date;
        case TimeColumn: return now.time;
        case SpaceColumn: return " ";
        // With width 6 the number is formatted to 5 places and the padding in appendColumn adds
        // the sixth, which keeps a blank after it.
        case CaseColumn: return c.width > 1 ? ui::intText(caseNumber, c.width - 1) : std::to_string(caseNumber);
        default: return {};
    }
}

void appendColumn(std::string& line, std::string text, const ReportColumn& c, int previousWidth) {
    // A case number with a width has its place kept; it gets no blank in front.
    const bool reserved = c.kind == CaseColumn && c.width > 0;
    // A previous column without a width was not padded, so a blank has to part the two. It goes in
    // before the fitting and counts towards the width: "AB" at width 4 becomes " AB ".
    if (previousWidth == 0 && !text.empty() && !reserved) text.insert(0, 1, ' ');
    line += fitted(std::move(text), c.width);
    if (line.size() > MaxLine) line.resize(MaxLine);
}

ColumnLine columnLine(const std::vector<ReportColumn>& columns, const char* record, std::uint32_t caseNumber,
                      const ui::DateTimeText& now) {
    ColumnLine out;
    // Not 0, so that the first column gets no blank in front.
    int previousWidth = -1;
    for (const ReportColumn& c : columns) {
        std::string text = columnText(c, record, caseNumber, now);
        // A line with nothing but its case number does not count as having text. The test comes
        // before the text is moved away.
        if (c.kind != CaseColumn && ui::hasText(text)) out.hasText = true;
        appendColumn(out.text, std::move(text), c, previousWidth);
        previousWidth = c.width;
    }
    return out;
}

}  // namespace qx::reports
