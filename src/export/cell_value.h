// One variable's value in one record, read from the field's bytes.
#pragma once
#include <cstdint>
#include <string>

#include "export/variable_map.h"

namespace qx::exporter {

struct Cell {
    enum class State { Missing, Value, MissingCode };
    State state = State::Missing;
    double number = 0;     // Number and Flag; Date: days after 1970-01-01; Time: seconds after midnight
    std::string text;      // Text: UTF-8
    std::size_t code = 0;  // MissingCode: index into Variable::labels
};

// `record` is the whole record (its deletion flag first). Blank is
// missing, and so is a number, date or time that does not read as one.
void readCell(const Variable& v, const std::uint8_t* record, Cell& out);
// The bytes of UTF-8 a Text variable's value takes in `record` (0 when blank).
std::size_t textCellBytes(const Variable& v, const std::uint8_t* record);

// Days after 1970-01-01 of a civil date; and back.
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);

}  // namespace qx::exporter
