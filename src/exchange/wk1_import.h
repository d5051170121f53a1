// Appending the rows of a worksheet to a database as cases, without a
// dialog: row 0 names the fields of its columns, every row below it is one
// case. The caller answers the questions through hooks.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "exchange/ascii_import.h"
#include "exchange/import_target.h"

namespace qx::exchange {

// The I/O-style results an import of a worksheet can end with besides the
// file codes.
inline constexpr int Wk1Cancelled = -1;  // the user ended it at an unknown name
inline constexpr int Wk1NoMatch = -2;    // data came before any column named a field

struct Wk1ImportHooks {
    // Row 0 names no field in this column: true to go on without it.
    std::function<bool(int column, const std::string& name)> unknownName;
    // After each case appended, with the count.
    std::function<void(std::uint32_t cases)> caseAdded;
};

// Reads the cells of a worksheet checkWk1 found sound. A cell in a mapped
// column is stored left-aligned in its field, cut to the width; a number
// going into a date field is a serial date and is stored as its date, and
// so is a label written as YYYY-MM-DD. A row's case is appended when the
// next row starts and at the end, if a cell of it was stored, as the entry
// form appends (ImportTarget: the header's count rewritten with it).
ImportOutcome importWk1Cells(ImportTarget& target, std::span<const std::uint8_t> bytes, const Wk1ImportHooks& hooks);

// The stored date (YYYYMMDD) a cell's value gives a date field; empty when
// it is no date.
std::string storedDateOf(bool isNumber, double number, const std::string& text);

}  // namespace qx::exchange
