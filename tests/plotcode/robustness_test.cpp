// Mutated plot code and damaged graph buffers: the compiler and the reader
// never crash, and what they accept keeps every limit the renderers and the
// slide file rely on.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plot_test_util.h"
#include "plotcode/plot_writer.h"

namespace qx::plotcode {
namespace {

// Feeds randomly edited input to the compiler and the reader and checks limits instead of exact
// results. The first test mutates one of these examples, compiles it, checks it with expectSound,
// writes it back as plot code and checks that once more; the second overwrites bytes of a compiled
// record and reads it. Both use fixed seeds, so the generator gives the same numbers on each run.
const char* const kExamples[] = {
    "MINMAX = -10, 40\nYLABELS = 6\nAXISLABELS = /Jan/Feb/Mar/\nBARLABELS = /1/2/3/\nBARPLOT = 10, -5, 30\n"
    "BARPLOT = 1 2 3\nLEGEND @ 8.5 6 =First; COLOR = 2\nFRAME = NO; YGRID = yes",
    "CENTER @ 5.25, 3.75\nRADIUS = 2.5\nWEDGE = 0, 2\nPIELABELS = /north/south/\n&/east/west/\nPIEPLOT = 1 2 3 4",
    "* comment\nSYMBOL =+\nLINELABELS = /89/90/\nLINEPLOT = 10 30 20\nHBARPLOT = 3 2 1\n",
    "FONTNAME = 3; FONTSIZE = 1.5; NOTE @ 1 7 =title\nSLANT = 45\nSNOTE @ 6 3.5 =mno\nVNOTE @ 1 4 =ghi\n"
    "PENUP @ 2.5 2; PENDOWN @ 3.5 2; BOX @ 3.5 2.5; CIRCLE\nWAIT = 1; DELAY = 3; BACKGROUND = 2\n"
    "PLOTSCALE = 0.8; PLOTORIGIN @ 0.5 0.5; PORTRAIT = YES; LEFTMARGIN = 1.5; RIGHTMARGIN = 0.5",
};

// An array of single characters, not a string literal, so sizeof is the number of entries and no
// terminator is added.
const char kSignificant[] = {';', '=', '@', '&', '/', '*', ' ', ',', '.', '-', 'E', '9', '\0', '\xFF', '\n', 'x'};

// Makes 1 to 8 edits at random places. The position may equal the length, which suits an insertion
// at the end; erasing and overwriting test for it first.
std::string mutate(std::string text, std::mt19937& rng) {
    std::uniform_int_distribution<int> op(0, 5);
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
        std::size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (op(rng)) {
            case 0: text.insert(at, 1, kSignificant[rng() % sizeof kSignificant]); break;
            case 1: if (at < text.size()) text.erase(at, 1 + rng() % 10); break;
            case 2: text.insert(at, std::string(1 + rng() % 300, kSignificant[rng() % sizeof kSignificant])); break;
            case 3: text.insert(at, "\n&" + std::string(rng() % 200, 'q')); break;
            // Exponents run to e59, past the roughly 1.7e38 a 6-byte real can hold; the cast can
            // also give a negative number.
            case 4: text.insert(at, std::to_string(static_cast<int>(rng())) + "e" + std::to_string(rng() % 60)); break;
            default: if (at < text.size()) text[at] = static_cast<char>(rng()); break;
        }
    }
    return text;
}

// A failed ASSERT here only leaves this function, so a caller that must stop has to ask
// HasFailure, as the first test does.
void expectSound(const testing::Compiled& c) {
    ASSERT_TRUE(c.readBack);
    EXPECT_LE(c.record.recordSize(), kSlideBufferSize);
    EXPECT_EQ(c.record.recordSize(), c.record.dataEnd() + 16);
    for (const PlotStatement& s : c.graph.statements) {
        EXPECT_GE(s.code, 1);
        EXPECT_LE(s.code, 43);
        EXPECT_LE(s.text.size(), 255u);
    }
    if (c.result.abandoned) {
        EXPECT_TRUE(c.graph.statements.empty());
    }
    for (const PlotMessage& m : c.messages) EXPECT_GE(m.line, 1);
}

TEST(PlotRobustness, MutatedPlotCodeCompilesSoundlyAndWritesBackSoundly) {
    std::mt19937 rng(20261224);
    for (int round = 0; round < 3000; ++round) {
        std::string text = mutate(kExamples[round % std::size(kExamples)], rng);
        SCOPED_TRACE(text);
        // 0 never abandons; 1 and 2 abandon at the first or second misspelled keyword.
        testing::Compiled c = testing::compileText(text, {}, static_cast<int>(rng() % 3));
        expectSound(c);
        if (::testing::Test::HasFailure()) return;
        std::vector<std::string> code = graphToPlotCode(c.record);
        for (const std::string& line : code) ASSERT_LE(line.size(), 100u);
        expectSound(testing::compileLines(code));
    }
}

TEST(PlotRobustness, DamagedBuffersReadAsNoGraphOrAsASoundOne) {
    std::mt19937 rng(7);
    testing::Compiled base = testing::compileText(kExamples[0]);
    for (int round = 0; round < 3000; ++round) {
        SlideRecord r = base.record;
        int edits = 1 + static_cast<int>(rng() % 6);
        // Offsets 0 to 199 take in the header, the settings block from 15 and the first statements
        // from 65 on.
        for (int e = 0; e < edits; ++e) r.bytes[rng() % 200] = static_cast<std::uint8_t>(rng());
        Graph g;
        // Refusing the record is a good outcome; only an accepted graph has to keep the limits.
        if (!readGraph(r, g)) continue;
        for (const PlotStatement& s : g.statements) ASSERT_LE(s.text.size(), 255u);
        for (const std::string& line : graphToPlotCode(g)) ASSERT_LE(line.size(), 100u);
    }
}

}  // namespace
}  // namespace qx::plotcode
