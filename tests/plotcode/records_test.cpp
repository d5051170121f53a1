// The compiled graph byte for byte: header, settings block with its 6-byte
// reals, statement records; and reading damaged buffers back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plot_test_util.h"
#include "plotcode/graph_records.h"
#include "plotcode/plot_keywords.h"
#include "ui/real48.h"

namespace qx::plotcode {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes slice(const SlideRecord& r, std::size_t from, std::size_t count) {
    return Bytes(r.bytes.begin() + static_cast<long>(from), r.bytes.begin() + static_cast<long>(from + count));
}

TEST(GraphRecords, TheDefaultSettingsBlockIsTheseFiftyBytes) {
    const Bytes want = {
        50, 0, 0, 0,            // block length, statement count
        6, 1, 0, 1, 0, 0, 0, 0,  // YLABELS, YGRID, XGRID, FRAME, PORTRAIT, bar slots, reserved, line points
        0xE8, 3, 0xE8, 3, 0xE8, 3, 0xE8, 3,  // margins: left, right, bottom, top
        0, 0, 0, 0, 0xE8, 3,                 // PLOTORIGIN x, y; PLOTSCALE
        0, 0, 0, 0, 0, 0,                    // minimum 0
        0x87, 0, 0, 0, 0, 0x48,              // maximum 100 = 1.5625 * 2^6
        0, 0, 0, 0, 0, 0,                    // reserved 0
        0x87, 0, 0, 0, 0, 0x48,              // reserved 100
    };
    auto b = encodeSettings(GraphSettings{});
    EXPECT_EQ(Bytes(b.begin(), b.end()), want);
    EXPECT_EQ(decodeSettings(want.data()), GraphSettings{});
}

TEST(GraphRecords, ACompiledGraphIsLaidOutByteForByte) {
    testing::Compiled r = testing::compileText(
        "MINMAX = -0.5, 1000\nYLABELS = 11\nXGRID = YES\nLEFTMARGIN = 1.5\nRIGHTMARGIN = -0.25\n"
        "PLOTORIGIN @ 0.5 0.25\nNOTE @ 4.0, 2.5 =abc\nCIRCLE\nDELAY = 2",
        GraphSetup{true, 0, 0, false});
    const SlideRecord& rec = r.record;
    // Statements: NOTE 8+3 bytes, CIRCLE 8, DELAY 8: data end 51 + 27 = 78.
    EXPECT_EQ(slice(rec, 0, 14), (Bytes{0xFF, 0xFF, 94, 0, 78, 0, 200, 0, 2, 0, 0, 0, 0, 0}));
    const Bytes settings = {
        50, 0, 3, 0,  11, 1, 1, 1, 1, 0, 0, 0,     // three statements; PORTRAIT from the setup
        0xDC, 5, 0x06, 0xFF, 0xE8, 3, 0xE8, 3,     // left 1500, right -250, bottom, top
        0xF4, 1, 0xFA, 0, 0xEE, 2,                 // origin 500, 250; scale 750 (portrait)
        0x80, 0, 0, 0, 0, 0x80,                    // -0.5
        0x8A, 0, 0, 0, 0, 0x7A,                    // 1000 = 1.953125 * 2^9
        0, 0, 0, 0, 0, 0, 0x87, 0, 0, 0, 0, 0x48,  // the reserved pair
    };
    EXPECT_EQ(slice(rec, 15, 50), settings);
    EXPECT_EQ(slice(rec, 65, 11), (Bytes{11, 0, CodeNote, 0xA0, 0x0F, 0xC4, 0x09, 3, 'a', 'b', 'c'}));
    EXPECT_EQ(slice(rec, 76, 8), (Bytes{8, 0, CodeCircle, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(rec, 84, 8), (Bytes{8, 0, CodeDelay, 2, 0, 0, 0, 0}));
    EXPECT_EQ(slice(rec, 92, 2), (Bytes{0, 0}));  // the two bytes beyond the last statement
    EXPECT_EQ(rec.recordSize(), 78 + 16);
}

TEST(GraphRecords, SettingsRoundTripThroughTheirBytes) {
    GraphSettings s;
    s.statementCount = 513;
    s.yLabels = 255;
    s.yGrid = 0;
    s.xGrid = 2;
    s.barSlots = 12;
    s.linePoints = 7;
    s.leftMargin = -32768;
    s.topMargin = 32767;
    // The reals as a 6-byte real holds them, as the compiler keeps them.
    s.minimum = ui::roundToReal48(-1e-30);
    s.maximum = ui::roundToReal48(1.5e38);
    s.reservedLow = 3.25;
    s.reservedHigh = -7;
    EXPECT_EQ(decodeSettings(encodeSettings(s).data()), s);
}

TEST(GraphRecords, ADamagedBufferReadsAsNoGraph) {
    testing::Compiled good = testing::compileText("NOTE @ 1 1 =abc\nCIRCLE");
    ASSERT_TRUE(good.readBack);
    struct Damage {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    } damages[] = {
        {"marker", 0, 0x00},
        {"kind text screen", 8, 1},
        {"data end before the statements", 4, 10},
        {"data end past the buffer", 5, 0x40},
        {"statement size not 8 + text", 65, 12},
        {"text length not its record's", 72, 200},
        {"more statements counted than stored", 17, 9},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        SlideRecord r = good.record;
        r.bytes[d.offset] = d.value;
        Graph g;
        g.delay = 1;
        EXPECT_FALSE(readGraph(r, g));
        Graph unchanged;
        unchanged.delay = 1;
        EXPECT_EQ(g, unchanged);
    }
}

}  // namespace
}  // namespace qx::plotcode

namespace qx::plotcode {
namespace {

TEST(GraphRecords, TheSharedBufferHoldsTheGraphBuiltLast) {
    resetGraphState();
    beginGraph({});
    EXPECT_TRUE(addPlotStatement(CodeBarPlot, 1000, 1000, " 1 2 3"));
    EXPECT_TRUE(addPlotStatement(CodeNote, 70000, -70000, std::string(300, 'n')));
    finishGraph(0);
    Graph g;
    ASSERT_TRUE(readGraph(slideBuffer(), g));
    ASSERT_EQ(g.statements.size(), 2u);
    EXPECT_EQ(g.statements[1], (PlotStatement{CodeNote, 32767, -32768, std::string(255, 'n')}));

    testing::AnsweringSink sink;
    int delay = 0;
    compilePlotCode({"CIRCLE"}, {}, delay, sink);
    ASSERT_TRUE(readGraph(slideBuffer(), g));
    EXPECT_EQ(g.statements, (std::vector<PlotStatement>{{CodeCircle, 0, 0, ""}}));

    resetGraphState();
    EXPECT_FALSE(readGraph(slideBuffer(), g));
}

}  // namespace
}  // namespace qx::plotcode
