/*
 * Writes the chosen fields of the active cases as comma-separated text or worksheet cells in one
 * pass over the store. writeExport fixes the field list, writes the format's heading, then reads
 * each case into the handle's record buffer, where exportedValue prepares the text that asciiLine
 * or putWk1Value encodes. Heading and rows follow the same field list, so a column keeps its field
 * throughout. The run ends with finish() on the sink, or with abandon() when a case cannot be
 * read.
 */
#include "exchange/case_export.h"

#include <algorithm>

#include "db/case_store.h"
#include "db/record_io.h"
#include "db/record_layout.h"
#include "exchange/wk1_records.h"
#include "platform/files.h"
#include "platform/replacing_file.h"
#include "survey/survey_model.h"
#include "ui/dates.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::exchange {

namespace {

using survey::AllThatApply;
using survey::CommentQuestion;
using survey::DateQuestion;
using survey::MultipleChoice;
using survey::TimeQuestion;

// The value 5" pipe becomes "5"" pipe".
std::string quotedForCsv(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// One value as its cell: a date field's serial date, a number when the
// value reads as one, else a label.
void putWk1Value(std::string& out, const db::FieldDef& field, int column, int row, const std::string& value) {
    // A date field that fails the length or calendar check goes straight to the label below; it is
    // not tried as a number.
    if (field.questionType == DateQuestion) {
        ui::DateValue d = ui::parseStoredDate(value, true);
        if (value.size() == 8 && ui::isValidDate(d.year, d.month, d.day)) {
            putWk1Number(out, column, row, ui::dateToDayNumber(d.year, d.month, d.day), Wk1DateFormat);
            return;
        }
    } else if (field.questionType != AllThatApply && field.questionType != CommentQuestion &&
               field.questionType != TimeQuestion) {
        // All-that-apply, comment and time fields do not get here, so a value of 12 in one of them
        // is written as a label, not a number.
        ui::ParsedNumber n = ui::parseNumber(value);
        if (n.errorPosition == 0) {
            putWk1Number(out, column, row, n.value, Wk1PlainFormat);
            return;
        }
    }
    putWk1Label(out, column, row, value);
}

}  // namespace

std::vector<db::FieldDef> exportedFields(const db::DatabaseHandle& handle) {
    std::vector<db::FieldDef> out;
    for (const db::FieldDef& f : handle.fields)
        if (f.marked && f.name != "SKIP" && !db::isEndMarkName(f.name)) out.push_back(f);
    return out;
}

std::string exportedValue(const db::FieldDef& field, std::string_view raw, const ExportOptions& options) {
    std::string value = ui::trimLeft(ui::trimRight(std::string(raw)));
    // A blank value is not looked up, and an empty name leaves the code in place, so an unknown
    // code is still exported.
    if (options.codeNames && field.questionType == MultipleChoice && options.codeName && !value.empty()) {
        std::string name = options.codeName(field, value);
        if (!name.empty()) value = name;
    }
    return value;
}

std::string asciiLine(const std::vector<db::FieldDef>& fields, const std::vector<std::string>& values) {
    std::string line;
    // The values 12, an empty one and the comment hi give 12, ,"hi" before the line end. Only
    // comment fields are quoted; other values go in as they are.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) line.push_back(',');
        const std::string& v = values[i];
        if (v.empty())
            line.push_back(' ');
        else if (i < fields.size() && fields[i].questionType == CommentQuestion)
            line += quotedForCsv(v);
        else
            line += v;
    }
    return line + "\r\n";
}

ExportOutcome writeExport(db::DatabaseHandle& handle, const std::string& fileName, const ExportOptions& options,
                          const std::function<void(std::uint32_t)>& progress) {
    const std::vector<db::FieldDef> fields = exportedFields(handle);
    ExportOutcome outcome;
    platform::ReplacingFile sink;
    // Nothing has been written yet, so a failed open returns with a count of 0 and the sink's
    // code.
    if (!sink.open(fileName)) {
        outcome.code = sink.error();
        return outcome;
    }
    const bool wk1 = options.format == ExportFormat::Wk1;
    std::string bytes;
    std::vector<std::string> names;
    for (const db::FieldDef& f : fields) names.push_back(f.name);
    if (wk1) {
        putWk1Bof(bytes);
        putWk1Range(bytes, static_cast<int>(fields.size()) - 1, static_cast<int>(handle.activeCases.activeCount) + 1);
        // Row 0 holds the field names, which is why the cases start at row 1.
        for (std::size_t c = 0; c < fields.size(); ++c) putWk1Label(bytes, static_cast<int>(c), 0, fields[c].name);
    } else if (options.nameRow) {
        std::string line;
        for (std::size_t c = 0; c < names.size(); ++c) line += (c ? "," : "") + names[c];
        bytes = line + "\r\n";
    }
    sink.write(bytes);
    std::vector<std::string> values(fields.size());
    // Case numbers start at 1. A sink error ends the loop early, and the outcome then takes its
    // code from finish().
    for (std::uint32_t n = 1; n <= handle.caseCount && sink.error() == 0; ++n) {
        // The status is checked before the read, so a case that is not active costs no record
        // transfer and cannot stop the export with a read error.
        if (db::getCaseStatus(handle, n) != 0) continue;
        if (!db::readCase(handle, n)) {
            // A failed read may leave no I/O code; ShortTransfer then stands in, since a code of 0
            // would tell the caller that the export succeeded.
            outcome.code = platform::lastIoResult() != 0 ? platform::lastIoResult() : db::ShortTransfer;
            sink.abandon();
            return outcome;
        }
        bool any = false;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            values[c] = exportedValue(fields[c], db::fieldText(handle.recordBuffer, fields[c]), options);
            any = any || !values[c].empty();
        }
        // A case without a value is passed over before the count goes up, so it takes no row.
        if (!any) continue;
        bytes.clear();
        if (wk1) {
            // The row comes from the count written, not from the case number, so skipped cases
            // leave no gaps: with 2 cases written the next goes to row 3. Empty values get no cell
            // at all.
            const int row = static_cast<int>(outcome.written) + 1;
            for (std::size_t c = 0; c < fields.size(); ++c)
                if (!values[c].empty()) putWk1Value(bytes, fields[c], static_cast<int>(c), row, values[c]);
        } else {
            bytes = asciiLine(fields, values);
        }
        sink.write(bytes);
        ++outcome.written;
        if (progress) progress(outcome.written);
    }
    // The end record has to follow the last cell, so it is written only after the loop.
    if (wk1) {
        bytes.clear();
        putWk1Eof(bytes);
        sink.write(bytes);
    }
    outcome.code = sink.finish();
    return outcome;
}

}  // namespace qx::exchange
