// The 80x25 text screen: 4000 bytes of CP437 character + attribute, exactly
// as the adapter's text memory held them. Every UI primitive writes here; a
// Display presents it.
#pragma once
#include <array>
#include <cstdint>

namespace qx::platform {

inline constexpr int ScreenCols = 80;
inline constexpr int ScreenRows = 25;
inline constexpr int ScreenBytes = ScreenCols * ScreenRows * 2;

struct TextScreen {
    using Bytes = std::array<std::uint8_t, ScreenBytes>;
    // Cell (col, row), both 1-based, is at byte (row-1)*160 + (col-1)*2;
    // the character comes first, then the attribute.
    std::array<std::uint8_t, ScreenBytes> bytes{};
    int cursorCol = 1;
    int cursorRow = 1;
    bool cursorVisible = true;

    static constexpr int offset(int col, int row) { return (row - 1) * ScreenCols * 2 + (col - 1) * 2; }
    std::uint8_t charAt(int col, int row) const { return bytes[offset(col, row)]; }
    std::uint8_t attrAt(int col, int row) const { return bytes[offset(col, row) + 1]; }
    void put(int col, int row, std::uint8_t ch, std::uint8_t attr) {
        if (col < 1 || col > ScreenCols || row < 1 || row > ScreenRows) return;
        bytes[offset(col, row)] = ch;
        bytes[offset(col, row) + 1] = attr;
    }
    void setAttr(int col, int row, std::uint8_t attr) {
        if (col < 1 || col > ScreenCols || row < 1 || row > ScreenRows) return;
        bytes[offset(col, row) + 1] = attr;
    }
};

}  // namespace qx::platform
