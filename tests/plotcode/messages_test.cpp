// The compiler's messages with their lines, abandoning with Esc, and the
// buffer's limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot_test_util.h"
#include "plotcode/plot_keywords.h"

namespace qx::plotcode {
namespace {

using testing::compileText;
using testing::messageTexts;

// Runs short plot codes through compileText and compares the reports, turned into strings by
// messageTexts, and the graph read back from the record. The sink behind compileText plays the
// user: it answers Continue except to the misspelled keyword whose count is the third argument.
// From the wording of messages the tests move on to what a bad number, Esc or a full buffer leaves
// in the graph.
TEST(PlotMessages, EachMessageNamesItsLineAndWhatItFound) {
    struct Case {
        const char* text;
        std::vector<std::string> messages;
        // A misspelled keyword stores nothing, while a bad number still leaves its statement:
        // PENUP with abc counts 1. MINMAX goes to the settings block and counts 0.
        int statements;  // what is kept
    } cases[] = {
        {"NOTE @ 1 1 =a\nBARPLOTT = 1\nNOTE=b", {"Line 2 Plot code misspelled / BARPLOTT"}, 2},
        {"bar  plo t x = 1", {"Line 1 Plot code misspelled / BARPLOTX"}, 0},
        {"=abc", {"Line 1 Plot code misspelled / "}, 0},
        {"\n\n @ 1 1", {"Line 3 Plot code misspelled / "}, 0},
        {"NOTE=a; xyz; NOTE=b", {"Line 1 Plot code misspelled / XYZ"}, 2},
        {"PENUP @ 2 abc 5", {"Line 1 Number expected / abc"}, 1},
        {"* c\nMINMAX = 5 , ten", {"Line 2 Number expected / ten"}, 0},
        {"NOTE @ 1.2.3 =t", {"Line 1 Number expected / 1.2.3"}, 1},
        {"SLANT = --4", {"Line 1 Number expected / --4"}, 1},
        {"NOTE @ 1\n&BAD 2 =t", {"Line 1 Number expected / 1BAD"}, 1},
        {"NOTE @ 1 1 = ok\n& ;WRONG", {"Line 1 Plot code misspelled / WRONG"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testing::Compiled r = compileText(c.text);
        EXPECT_EQ(messageTexts(r), c.messages);
        ASSERT_TRUE(r.readBack);
        EXPECT_EQ(static_cast<int>(r.graph.statements.size()), c.statements);
        EXPECT_FALSE(r.result.abandoned);
    }
}

TEST(PlotMessages, ABadNumberKeepsTheNumbersBeforeIt) {
    testing::Compiled r = compileText("PENUP @ 2 x 5\nMINMAX = 7 y");
    // Coordinates are kept in thousandths: 2 was read and gives 2000, y keeps the default 1000.
    EXPECT_EQ(r.graph.statements[0], (PlotStatement{CodePenUp, 2000, 1000, ""}));
    EXPECT_EQ(r.graph.settings.minimum, 7);
    // The number not read counts as 1.0; the maximum does not stay at the default 100.
    EXPECT_EQ(r.graph.settings.maximum, 1.0);
}

TEST(PlotMessages, EscOnAMisspelledKeywordAbandonsTheWholeGraph) {
    testing::Compiled r = compileText("NOTE @ 1 1 =a\nFRAME = NO\nNOPE\nNOTE=b\nNOPE2", {}, 1);
    EXPECT_TRUE(r.result.abandoned);
    ASSERT_TRUE(r.readBack);
    EXPECT_TRUE(r.graph.statements.empty());
    EXPECT_EQ(r.graph.settings.statementCount, 0);
    EXPECT_EQ(messageTexts(r), std::vector<std::string>{"Line 3 Plot code misspelled / NOPE"});

    // The second misspelling answered with Esc: the first was skipped.
    testing::Compiled second = compileText("NOPE\nNOTE=b\nNOPE2\nNOTE=c", {}, 2);
    EXPECT_TRUE(second.result.abandoned);
    EXPECT_TRUE(second.graph.statements.empty());
    EXPECT_EQ(second.messages.size(), 2u);
}

TEST(PlotMessages, AStatementThatWouldPassTheBufferIsReportedAndNotStored) {
    // Each statement takes 8 + 200 bytes; the statements start at offset 65
    // and the record needs two bytes beyond the last: 57 fit, the 58th not.
    std::vector<std::string> lines;
    const std::string text(200, 'x');
    for (int i = 0; i < 60; ++i) lines.push_back("NOTE @ 1 1 =" + text);
    lines.push_back("CIRCLE");
    testing::Compiled r = testing::compileLines(lines);
    ASSERT_TRUE(r.readBack);
    const std::size_t fit = (kSlideBufferSize - 2 - 65) / 208;
    EXPECT_EQ(fit, 57u);
    // Holds only while the division above leaves at least 8 bytes over, the size of CIRCLE.
    ASSERT_EQ(r.graph.statements.size(), fit + 1);  // the small CIRCLE still fits
    EXPECT_EQ(r.graph.statements.back().code, CodeCircle);
    EXPECT_EQ(r.result.dropped, 3);
    EXPECT_EQ(messageTexts(r), std::vector<std::string>{"Line 58 " + std::string(kGraphFullMessage) + " / "});
    EXPECT_LE(r.record.recordSize(), kSlideBufferSize);
}

}  // namespace
}  // namespace qx::plotcode
