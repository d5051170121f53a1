/*
 * Builds and decodes worksheet records byte by byte, whatever the byte order of the machine. Each
 * writing function appends one complete record, and their order is up to the caller. For reading,
 * checkWk1 walks the record headers once and judges the whole, then forEachWk1Cell walks them
 * again and decodes the cells. Both step by 4 plus the body length and use shortestBody to tell
 * whether a cell body can be decoded.
 */
#include "exchange/wk1_records.h"

#include <bit>
#include <cstring>

#include "ui/numbers.h"

namespace qx::exchange {

namespace {

void put16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Has no bounds check: at + 1 must lie inside the span. The bytes 34 12 give 0x1234.
unsigned get16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<unsigned>(b[at] | (b[at + 1] << 8));
}

void putHead(std::string& out, Wk1Opcode op, std::size_t length) {
    put16(out, op);
    put16(out, static_cast<unsigned>(length));
}

void putCellStart(std::string& out, std::uint8_t format, int column, int row) {
    out.push_back(static_cast<char>(format));
    put16(out, static_cast<unsigned>(column));
    put16(out, static_cast<unsigned>(row));
}

constexpr std::size_t CellStart = 5;  // format, column, row

// The shortest body each cell kind can have.
std::size_t shortestBody(unsigned op) {
    switch (op) {
        case Wk1Integer: return CellStart + 2;
        case Wk1Number: return CellStart + 8;
        case Wk1Label: return CellStart + 1;
        // Zero also tells forEachWk1Cell that the record is no cell, and lets other kinds pass the
        // length test of checkWk1.
        default: return 0;
    }
}

double doubleAt(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint64_t bits = 0;
    // Runs from the highest byte down, so the first byte in the file ends up lowest.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[at + static_cast<std::size_t>(i)];
    return std::bit_cast<double>(bits);
}

}  // namespace

void putWk1Bof(std::string& out) {
    putHead(out, Wk1Bof, 2);
    put16(out, Wk1Version);
}

void putWk1Range(std::string& out, int lastColumn, int lastRow) {
    putHead(out, Wk1Range, 8);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<unsigned>(lastColumn));
    put16(out, static_cast<unsigned>(lastRow));
}

void putWk1Label(std::string& out, int column, int row, std::string_view text) {
    // Without a NUL, find returns npos and the limit is the smaller. The limit keeps the body
    // length within 16 bits: 65528 + 7 = 65535.
    text = text.substr(0, std::min(text.find('\0'), Wk1LongestLabel));
    putHead(out, Wk1Label, text.size() + 7);
    putCellStart(out, Wk1PlainFormat, column, row);
    out.push_back('"');
    out.append(text);
    out.push_back('\0');
}

void putWk1Number(std::string& out, int column, int row, double value, std::uint8_t format) {
    putHead(out, Wk1Number, CellStart + 8);
    putCellStart(out, format, column, row);
    auto bits = std::bit_cast<std::uint64_t>(value);
    // Lowest byte first, as doubleAt expects it.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void putWk1Eof(std::string& out) { putHead(out, Wk1Eof, 0); }

Wk1Check checkWk1(std::span<const std::uint8_t> bytes) {
    // The size is tested first because both get16 calls rely on it; 6 bytes are a header and the
    // two-byte version, whose value is not compared.
    if (bytes.size() < 6 || get16(bytes, 0) != Wk1Bof || get16(bytes, 2) != 2) return Wk1Check::NotWk1;
    bool formulas = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 4) return Wk1Check::Damaged;
        unsigned op = get16(bytes, at);
        std::size_t length = get16(bytes, at + 2);
        // At least 4 bytes are left here, so the subtraction cannot wrap below zero.
        if (bytes.size() - at - 4 < length) return Wk1Check::Damaged;
        // Only noted, so that damage further on still takes precedence.
        if (op == Wk1Formula) formulas = true;
        if (length <= Wk1LongestBody && length < shortestBody(op)) return Wk1Check::Damaged;
        // An EOF record does not end the walk; bytes after it have to form records too.
        at += 4 + length;
    }
    return formulas ? Wk1Check::HasFormulas : Wk1Check::Sound;
}

void forEachWk1Cell(std::span<const std::uint8_t> bytes, const std::function<bool(const Wk1Cell&)>& cell) {
    std::size_t at = 0;
    Wk1Cell c;
    while (bytes.size() - at >= 4) {
        unsigned op = get16(bytes, at);
        std::size_t length = get16(bytes, at + 2);
        if (bytes.size() - at - 4 < length) return;
        auto body = bytes.subspan(at + 4, length);
        // Moved on before the tests, so that the continue below reaches the next record and cannot
        // loop on this one.
        at += 4 + length;
        std::size_t shortest = shortestBody(op);
        if (shortest == 0 || length < shortest || length > Wk1LongestBody) continue;
        // Byte 0 of the body is the format, which is not handed on.
        c.column = static_cast<int>(get16(body, 1));
        c.row = static_cast<int>(get16(body, 3));
        c.isNumber = op != Wk1Label;
        if (op == Wk1Label) {
            // Starts past the prefix character; the text ends at the NUL or, without one, at the
            // end of the body.
            auto text = body.subspan(CellStart + 1);
            std::size_t n = 0;
            while (n < text.size() && text[n] != 0) ++n;
            c.text.assign(reinterpret_cast<const char*>(text.data()), n);
            c.number = 0;
        } else {
            // The cast to 16 bits brings back the sign: F9 FF is 65529 unsigned and -7 as a cell.
            c.number = op == Wk1Integer ? static_cast<std::int16_t>(get16(body, CellStart)) : doubleAt(body, CellStart);
            c.text = wk1NumberText(c.number);
        }
        if (!cell(c)) return;
    }
}

std::string wk1NumberText(double value) { return ui::stripZeros(ui::fixedText(value, 6)); }

}  // namespace qx::exchange
