/*
 * Converts between the graph structures and their bytes in the slide buffer. encodeSettings and
 * decodeSettings mirror each other offset by offset, as do writeStatement and readStatement, so a
 * change to one side needs the same change to the other. readGraph checks the header first, then
 * decodes the settings and walks the statements by their record sizes.
 */
#include "plotcode/graph_records.h"

#include "ui/real48.h"

namespace qx::plotcode {

namespace {

// Working byte by byte keeps the format independent of the host's byte order and alignment: 34 12
// reads as 0x1234.
std::uint16_t getWord(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void putWord(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void putReal(std::uint8_t* p, double v) {
    ui::Real48 r = ui::toReal48(v);
    for (std::size_t i = 0; i < r.size(); ++i) p[i] = r[i];
}

}  // namespace

std::uint16_t SlideRecord::word(std::size_t offset) const { return getWord(&bytes[offset]); }
void SlideRecord::setWord(std::size_t offset, std::uint16_t value) { putWord(&bytes[offset], value); }

std::array<std::uint8_t, kSettingsSize> encodeSettings(const GraphSettings& s) {
    std::array<std::uint8_t, kSettingsSize> b{};
    putWord(&b[0], s.blockLength);
    putWord(&b[2], s.statementCount);
    b[4] = s.yLabels;
    b[5] = s.yGrid;
    b[6] = s.xGrid;
    b[7] = s.frame;
    b[8] = s.portrait;
    b[9] = s.barSlots;
    b[10] = s.reserved;
    b[11] = s.linePoints;
    // This order is the stored order and must match the list in decodeSettings. The seven words
    // fill offsets 12 to 25.
    const std::int16_t words[] = {s.leftMargin, s.rightMargin, s.bottomMargin, s.topMargin,
                                  s.originX,    s.originY,     s.plotScale};
    // The cast keeps the bit pattern, so -1 is stored as FF FF and decodeSettings gets -1 back.
    for (std::size_t i = 0; i < 7; ++i) putWord(&b[12 + 2 * i], static_cast<std::uint16_t>(words[i]));
    // Four reals of six bytes each, from 26 up to the block's end at 50.
    putReal(&b[26], s.minimum);
    putReal(&b[32], s.maximum);
    putReal(&b[38], s.reservedLow);
    putReal(&b[44], s.reservedHigh);
    return b;
}

GraphSettings decodeSettings(const std::uint8_t* b) {
    GraphSettings s;
    s.blockLength = getWord(&b[0]);
    s.statementCount = getWord(&b[2]);
    s.yLabels = b[4];
    s.yGrid = b[5];
    s.xGrid = b[6];
    s.frame = b[7];
    s.portrait = b[8];
    s.barSlots = b[9];
    s.reserved = b[10];
    s.linePoints = b[11];
    std::int16_t* words[] = {&s.leftMargin, &s.rightMargin, &s.bottomMargin, &s.topMargin,
                             &s.originX,    &s.originY,     &s.plotScale};
    for (std::size_t i = 0; i < 7; ++i) *words[i] = static_cast<std::int16_t>(getWord(&b[12 + 2 * i]));
    s.minimum = ui::fromReal48(&b[26]);
    s.maximum = ui::fromReal48(&b[32]);
    s.reservedLow = ui::fromReal48(&b[38]);
    s.reservedHigh = ui::fromReal48(&b[44]);
    return s;
}

// Fixed part of eight bytes: size word, code, x, y and text length, then the text without a
// terminator. The text "abc" gives size 11 and length 3. The length has one byte, so the text must
// already be cut to 255 characters.
void writeStatement(SlideRecord& record, std::size_t at, const PlotStatement& s) {
    std::uint8_t* p = &record.bytes[at];
    putWord(p, static_cast<std::uint16_t>(s.recordSize()));
    p[2] = s.code;
    putWord(p + 3, static_cast<std::uint16_t>(s.x));
    putWord(p + 5, static_cast<std::uint16_t>(s.y));
    p[7] = static_cast<std::uint8_t>(s.text.size());
    for (std::size_t i = 0; i < s.text.size(); ++i) p[8 + i] = static_cast<std::uint8_t>(s.text[i]);
}

bool readStatement(const SlideRecord& record, std::size_t at, std::size_t limit, PlotStatement& s) {
    // The eight fixed bytes must lie inside the limit before the size word and the length byte
    // p[7] can be read.
    if (limit > kSlideBufferSize || at + 8 > limit) return false;
    const std::uint8_t* p = &record.bytes[at];
    std::size_t size = getWord(p);
    // The size is stored twice, as the word and through the text length, and both must agree: a
    // size of 11 needs a length of 3. This also rules out a size of 0, which would keep the walk
    // in place.
    if (size != 8u + p[7] || at + size > limit) return false;
    s.code = p[2];
    s.x = static_cast<std::int16_t>(getWord(p + 3));
    s.y = static_cast<std::int16_t>(getWord(p + 5));
    s.text.assign(reinterpret_cast<const char*>(p + 8), p[7]);
    return true;
}

bool readGraph(const SlideRecord& record, Graph& graph) {
    if (record.marker() != kSlideMarker || record.kind() != static_cast<std::uint8_t>(SlideKind::Graph)) return false;
    const std::size_t dataEnd = record.dataEnd();
    // 51 is the data end of a graph without statements. The upper bound allows 12084, which puts
    // the limit at 12098 and leaves the two closing bytes inside the buffer.
    if (dataEnd < static_cast<std::size_t>(kFirstStatementOffset) ||
        dataEnd + kRecordSizeBeyondDataEnd > kSlideBufferSize)
        return false;
    // Filled apart from the caller's graph, which is replaced only after the last statement has
    // been read.
    Graph g;
    g.settings = decodeSettings(&record.bytes[kPayloadBase + 1]);
    g.delay = record.delay();
    // The count rules: an abandoned compile leaves its statements behind a count of 0.
    std::size_t at = kPayloadBase + kFirstStatementOffset;
    const std::size_t limit = kPayloadBase + dataEnd;
    for (int i = 0; i < g.settings.statementCount; ++i) {
        PlotStatement s;
        if (!readStatement(record, at, limit, s)) return false;
        at += s.recordSize();
        g.statements.push_back(std::move(s));
    }
    graph = std::move(g);
    return true;
}

}  // namespace qx::plotcode
