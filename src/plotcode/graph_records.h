// The compiled graph: a slide record of kind Graph in one 12100-byte buffer,
// with the 50-byte settings block and the plot statements after its header.
// Every renderer and the slide file read this layout, so it is kept byte for
// byte: words little-endian, reals in the 6-byte format of ui/real48.h.
//
// Header (buffer offsets): 0 marker 0xFFFF, 2 record size, 4 data end, 6
// delay (hundredths of a second), 8 kind, 9 transition effect, 10..13
// reserved. Payload offset p (counted from 1) is buffer offset 14 + p: the
// settings block fills payload 1..50, statements follow from payload 51. The
// data end is the payload offset just past the last statement; the record
// size is data end + 16 (two bytes beyond the last statement carry nothing).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qx::plotcode {

constexpr std::size_t kSlideBufferSize = 12100;
constexpr std::size_t kPayloadBase = 14;      // buffer offset of payload offset 0
constexpr std::size_t kSettingsSize = 50;     // bytes of the settings block
constexpr int kFirstStatementOffset = 51;     // payload offset of the first statement
constexpr int kRecordSizeBeyondDataEnd = 16;  // record size = data end + this
constexpr std::uint16_t kSlideMarker = 0xFFFF;
constexpr int kDefaultSlideDelay = 300;       // hundredths, when no current delay is set
constexpr std::size_t kMaxStatementText = 255;

enum class SlideKind : std::uint8_t { TextScreen = 1, Graph = 2 };

// The settings block (keyword names in comments); defaults are those of a
// graph begun on a landscape printer setup.
struct GraphSettings {
    std::uint16_t blockLength = kSettingsSize;
    std::uint16_t statementCount = 0;
    std::uint8_t yLabels = 6;     // YLABELS
    std::uint8_t yGrid = 1;       // YGRID (1 = yes)
    std::uint8_t xGrid = 0;       // XGRID
    std::uint8_t frame = 1;       // FRAME
    std::uint8_t portrait = 0;    // PORTRAIT
    std::uint8_t barSlots = 0;    // bars a bar group is laid out for (raised when drawn)
    std::uint8_t reserved = 0;
    std::uint8_t linePoints = 0;  // points the line-plot axis is laid out for
    std::int16_t leftMargin = 1000;    // LEFTMARGIN, page units
    std::int16_t rightMargin = 1000;   // RIGHTMARGI
    std::int16_t bottomMargin = 1000;  // BOTTOMMARG
    std::int16_t topMargin = 1000;     // TOPMARGIN
    std::int16_t originX = 0;          // PLOTORIGIN, page units
    std::int16_t originY = 0;
    std::int16_t plotScale = 1000;     // PLOTSCALE x 1000
    double minimum = 0;                // MINMAX, each a value a 6-byte real holds
    double maximum = 100;
    double reservedLow = 0;
    double reservedHigh = 100;

    bool operator==(const GraphSettings&) const = default;
};

// One statement: its code is the keyword's position in the keyword table.
struct PlotStatement {
    std::uint8_t code = 0;
    std::int16_t x = 0;  // page units or a number, by the keyword's kind
    std::int16_t y = 0;
    std::string text;    // at most 255 characters

    bool operator==(const PlotStatement&) const = default;
    // Bytes the statement takes in the buffer: 8 + text length.
    std::size_t recordSize() const { return 8 + text.size(); }
};

// The shared buffer a compiled graph or a loaded slide lives in.
struct SlideRecord {
    std::array<std::uint8_t, kSlideBufferSize> bytes{};

    std::uint16_t word(std::size_t offset) const;
    void setWord(std::size_t offset, std::uint16_t value);
    std::uint16_t marker() const { return word(0); }
    std::uint16_t recordSize() const { return word(2); }
    std::uint16_t dataEnd() const { return word(4); }
    std::uint16_t delay() const { return word(6); }
    std::uint8_t kind() const { return bytes[8]; }
    std::uint8_t effect() const { return bytes[9]; }
};

// The settings block as its 50 bytes, and back.
std::array<std::uint8_t, kSettingsSize> encodeSettings(const GraphSettings& s);
GraphSettings decodeSettings(const std::uint8_t* block);

// Writes one statement record at buffer offset `at` (the caller has checked
// the room); reads one back, false when the record is damaged or runs past
// `limit`.
void writeStatement(SlideRecord& record, std::size_t at, const PlotStatement& s);
bool readStatement(const SlideRecord& record, std::size_t at, std::size_t limit, PlotStatement& s);

// A compiled graph read out of its buffer.
struct Graph {
    GraphSettings settings;
    std::vector<PlotStatement> statements;
    std::uint16_t delay = kDefaultSlideDelay;

    bool operator==(const Graph&) const = default;
};

// False when the buffer holds no intact graph record (wrong marker or kind,
// sizes outside the buffer, a damaged statement); `graph` is then unchanged.
bool readGraph(const SlideRecord& record, Graph& graph);

}  // namespace qx::plotcode
