/*
 * Turns each line's tokens into a record through a map from column to field and appends it to the
 * target. The map starts in column order; in comma and blank files a first line that names a field
 * replaces it and is not imported. fillRecord tells the loop whether to append the record, pass
 * over the line or stop. A stop chosen through the hook still flushes the cases appended before
 * it.
 */
#include "exchange/ascii_import.h"

#include <algorithm>
#include <utility>

namespace qx::exchange {

namespace {

enum class LineResult { Stored, Nothing, Exit };

// Fills the record from one line's tokens.
LineResult fillRecord(const std::vector<std::string>& tokens, const ColumnMap& map, const std::vector<db::FieldDef>& fields,
                      const AsciiImportHooks& hooks, std::span<std::uint8_t> record) {
    bool stored = false;
    for (std::size_t k = 0; k < tokens.size() && k < map.size(); ++k) {
        // An empty token leaves its field as the blank record has it and does not by itself make
        // the line worth storing.
        if (map[k] < 0 || tokens[k].empty()) continue;
        const db::FieldDef& field = fields[static_cast<std::size_t>(map[k])];
        if (tokens[k].size() > static_cast<std::size_t>(field.width)) {
            LongTokenChoice choice = hooks.tooLong ? hooks.tooLong(field, tokens[k]) : LongTokenChoice::Truncate;
            // Fields already filled from this line are lost with it: the caller appends only on
            // Stored and takes a new blank record for the next line.
            if (choice == LongTokenChoice::SkipCase) return LineResult::Nothing;
            if (choice == LongTokenChoice::Exit) return LineResult::Exit;
        }
        storeLeftAligned(record, field, tokens[k]);
        stored = true;
    }
    return stored ? LineResult::Stored : LineResult::Nothing;
}

std::vector<int> widthsOf(const std::vector<db::FieldDef>& fields) {
    std::vector<int> widths;
    for (const db::FieldDef& f : fields) widths.push_back(f.width);
    return widths;
}

}  // namespace

ColumnMap columnsFromHeader(const std::vector<std::string>& header, const std::vector<db::FieldDef>& fields) {
    // A header of 600 tokens gives 500 entries; fillRecord stops at the end of the map, so later
    // columns are ignored.
    ColumnMap map(std::min(header.size(), MostColumns), -1);
    bool any = false;
    for (std::size_t k = 0; k < map.size(); ++k) {
        if (header[k].empty()) continue;
        map[k] = fieldNamed(fields, header[k]);
        any = any || map[k] >= 0;
    }
    // An empty map, unlike one full of -1, tells the importer to treat the line as data.
    if (!any) map.clear();
    return map;
}

ColumnMap columnsInOrder(std::size_t fieldCount) {
    ColumnMap map(std::min(fieldCount, MostColumns));
    for (std::size_t k = 0; k < map.size(); ++k) map[k] = static_cast<int>(k);
    return map;
}

ImportOutcome importAsciiLines(ImportTarget& target, AsciiLayout layout, LineSource lines,
                               const AsciiImportHooks& hooks) {
    const std::vector<db::FieldDef>& fields = target.fields();
    AsciiTokenizer tokenizer(layout, widthsOf(fields), std::move(lines));
    ImportOutcome outcome;
    std::vector<std::string> tokens;
    ColumnMap map = columnsInOrder(fields.size());
    bool pending = tokenizer.next(tokens);  // a line read but not yet imported
    if (pending && layout != AsciiLayout::Fixed) {
        ColumnMap named = columnsFromHeader(tokens, fields);
        // A header line is not data; a first line that names no field is.
        if (!named.empty()) {
            map = std::move(named);
            if (hooks.progress) hooks.progress(tokenizer.linesRead());
            pending = tokenizer.next(tokens);
        }
    }
    std::vector<std::uint8_t> record;
    for (; pending; pending = tokenizer.next(tokens)) {
        record = target.blankRecord();
        LineResult result = fillRecord(tokens, map, fields, hooks, record);
        if (result == LineResult::Exit) break;
        if (result == LineResult::Stored) {
            outcome.code = target.append(record);
            if (outcome.code != 0) break;
        }
        if (hooks.progress) hooks.progress(tokenizer.linesRead());
    }
    // After a failed append the flush is left out, so the code that stopped the import is the one
    // returned.
    if (outcome.code == 0) outcome.code = target.flush();
    outcome.written = target.appended();
    return outcome;
}

}  // namespace qx::exchange
