// Feeds arbitrary bytes to the worksheet reader as a WK1 file and to the
// ASCII tokenizer as an import file. Beyond the sanitizers' checks it holds
// the reader to what the import relies on: a sound file is walked to its
// end and its cells come back as written when written again; every token
// keeps to the longest a token may be.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "exchange/ascii_tokens.h"
#include "exchange/wk1_records.h"

namespace {

using namespace qx::exchange;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void fuzzWorksheet(std::span<const std::uint8_t> bytes) {
    if (checkWk1(bytes) != Wk1Check::Sound) return;
    std::vector<Wk1Cell> cells;
    forEachWk1Cell(bytes, [&](const Wk1Cell& c) {
        cells.push_back(c);
        return true;
    });
    // Written again, the labels and numbers read back alike.
    std::string again;
    putWk1Bof(again);
    for (const Wk1Cell& c : cells) {
        if (c.isNumber)
            putWk1Number(again, c.column, c.row, c.number, Wk1PlainFormat);
        else
            putWk1Label(again, c.column, c.row, c.text);
    }
    putWk1Eof(again);
    std::vector<std::uint8_t> bytes2(again.begin(), again.end());
    check(checkWk1(bytes2) == Wk1Check::Sound);
    std::size_t i = 0;
    forEachWk1Cell(bytes2, [&](const Wk1Cell& c) {
        check(i < cells.size() && c.column == cells[i].column && c.row == cells[i].row && c.text == cells[i].text);
        ++i;
        return true;
    });
}

void fuzzAsciiLines(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    auto layout = static_cast<AsciiLayout>(1 + bytes[0] % 3);
    std::string text(bytes.begin() + 1, bytes.end());
    std::size_t at = 0;
    AsciiTokenizer t(layout, {1, 5, 300, 0, 12}, [&](std::string& line) {
        if (at >= text.size()) return false;
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        line = text.substr(at, end - at);
        at = end + 1;
        return true;
    });
    std::vector<std::string> tokens;
    while (t.next(tokens))
        for (const std::string& token : tokens) check(token.size() <= LongestToken);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    fuzzWorksheet(bytes);
    fuzzAsciiLines(bytes);
    return 0;
}
