// The columns of report scripts and mailmerge templates, each written as
// "NAME", "NAME:20", "AGE:5:1", or DATE, TIME, CASE, SPACE, and the text a
// list of them makes for one case.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/database_handle.h"
#include "ui/dates.h"

namespace qx::reports {

enum ColumnKind { FieldColumn = 0, DateColumn = 1, TimeColumn = 2, CaseColumn = 3, SpaceColumn = 4 };

struct ReportColumn {
    int kind = FieldColumn;
    int field = 0;        // database field number, from 1
    int position = 0;     // the field's first byte in the record, from 1
    int fieldWidth = 0;
    int fieldType = 0;
    int question = 0;     // survey item of the field's question, from 1; 0 for none
    int width = 0;        // as written after the name; 0 for none
    int decimals = 0;
};

// One column as written; false when its name is neither a field of the
// database nor one of the special names.
bool parseColumn(const db::DatabaseHandle& handle, std::string_view written, ReportColumn& out);

// The columns of a field list as written, separated by commas and/or blanks.
std::vector<std::string> columnWords(const std::string& list);

// What the columns give for one case. `record` is the whole record (its
// deletion flag first).
struct ColumnLine {
    std::string text;
    bool hasText = false;       // some column other than the case number did
};
ColumnLine columnLine(const std::vector<ReportColumn>& columns, const char* record, std::uint32_t caseNumber,
                      const ui::DateTimeText& now);

// The value of one column before it is placed: a field's raw text (its
// display form when the field has a question) without trailing blanks, the
// date, the time, one blank, or the case number (right-aligned in the
// width less one and a blank, when the column has a width).
std::string columnText(const ReportColumn& column, const char* record, std::uint32_t caseNumber,
                       const ui::DateTimeText& now);
// Places a column's value at the end of the line: one blank first when the
// column before had width 0 (previousWidth, -1 for none) and the value is
// not empty, then the value padded or cut to the column's width (when it
// has one).
void appendColumn(std::string& line, std::string text, const ReportColumn& column, int previousWidth);

}  // namespace qx::reports
