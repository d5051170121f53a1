// Stroked fonts as tables of pen strokes, generated at build time from the
// Hershey font data (tools/font_tables). Coordinates are font units with y
// growing downwards: capitals stand from -12 to the baseline at 9.
#pragma once
#include <cstdint>

namespace qx::graphics {

struct StrokePoint {
    std::int8_t x;
    std::int8_t y;
};
// A point whose x is PenUp lifts the pen before the next point.
inline constexpr std::int8_t PenUp = -128;

struct StrokedGlyph {
    std::int8_t left;    // the glyph's side bearings: it advances right - left
    std::int8_t right;
    std::uint16_t first;  // its points are points[first .. first + count)
    std::uint16_t count;
};

struct StrokedFont {
    const StrokedGlyph* glyphs;
    int glyphCount;
    int firstChar;  // glyphs[0] draws this character
    const StrokePoint* points;
};

inline constexpr int FontBaseline = 9;
inline constexpr int FontCapHeight = 21;

// The three fonts of the build: rowmans, futural, rowmant.
extern const StrokedFont hersheyRowmans;
extern const StrokedFont hersheyFutural;
extern const StrokedFont hersheyRowmant;

}  // namespace qx::graphics
