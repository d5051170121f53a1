// Worksheet files in the WK1 record format: records of a 16-bit opcode, a
// 16-bit body length and the body, all little-endian; cell bodies start
// with a format byte, a 16-bit column and a 16-bit row (both from 0). Only
// the records below are written; a reader takes the cells it knows and
// skips every other record. Pure: bytes in, bytes out.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace qx::exchange {

enum Wk1Opcode : std::uint16_t {
    Wk1Bof = 0,
    Wk1Eof = 1,
    Wk1Range = 6,
    Wk1Integer = 13,
    Wk1Number = 14,
    Wk1Label = 15,
    Wk1Formula = 16,
};

inline constexpr std::uint16_t Wk1Version = 0x0406;
inline constexpr std::uint8_t Wk1PlainFormat = 255;
inline constexpr std::uint8_t Wk1DateFormat = 249;
// Records with a longer body are skipped when reading.
inline constexpr std::size_t Wk1LongestBody = 999;
// A label body holds format, column, row, prefix and NUL besides its text.
inline constexpr std::size_t Wk1LongestLabel = 0xFFFF - 7;

// Writing: each call appends one record to `out`.
void putWk1Bof(std::string& out);
void putWk1Range(std::string& out, int lastColumn, int lastRow);
// A right-aligned label (prefix "\""); text past Wk1LongestLabel and from a
// NUL on is left out.
void putWk1Label(std::string& out, int column, int row, std::string_view text);
void putWk1Number(std::string& out, int column, int row, double value, std::uint8_t format);
void putWk1Eof(std::string& out);

enum class Wk1Check {
    Sound,
    NotWk1,       // the first record is not a BOF of length 2
    HasFormulas,  // some record is a FORMULA
    Damaged,      // a record runs past the end, or a cell body is too short for its kind
};

// Walks every record header to the end of the bytes.
Wk1Check checkWk1(std::span<const std::uint8_t> bytes);

struct Wk1Cell {
    int column = 0;
    int row = 0;
    bool isNumber = false;  // INTEGER or NUMBER
    double number = 0;
    std::string text;  // labels without their prefix; numbers as wk1NumberText gives them
};

// Hands every INTEGER, NUMBER and LABEL cell, in file order, to `cell`,
// which returns false to stop. Records past Wk1LongestBody, records of other
// kinds and cell bodies too short for their kind are skipped; reading stops
// at a record that runs past the end. Meant for bytes checkWk1 found sound.
void forEachWk1Cell(std::span<const std::uint8_t> bytes, const std::function<bool(const Wk1Cell&)>& cell);

// A number as a cell's text: up to 6 decimals, trailing zeros and then the
// point removed ("12.5", "-7", "0.000001").
std::string wk1NumberText(double value);

}  // namespace qx::exchange
