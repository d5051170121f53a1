// Continuation lines, label lists and the breaking of long lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plot_test_util.h"
#include "plotcode/plot_keywords.h"
#include "plotcode/plot_text.h"
#include "plotcode/plot_writer.h"

namespace qx::plotcode {
namespace {

// Checks the text helpers on their own and through the compiler. joinPlotLines turns source lines
// into numbered, joined ones with an overflow, nextLabel takes labels off the front of a list, and
// appendBrokenLine undoes the joining by splitting a line into pieces, the later ones starting
// with &. The last test closes the circle: a graph written with such breaks must compile back to
// an equal graph.
TEST(PlotText, ContinuationLinesJoinAndOverflowPast255) {
    const std::string a(200, 'a'), b(50, 'b'), c(10, 'c'), d(4, 'd');
    std::vector<PlotLine> joined = joinPlotLines({"one", "&two", "& three", "", std::string("x") + a, std::string("&") + b, std::string("&") + c, std::string("&") + d});
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[0].number, 1);
    EXPECT_EQ(joined[0].text, "onetwo three");
    // The empty fourth line keeps its own entry, so the numbers stay those of the source lines.
    EXPECT_EQ(joined[1].number, 4);
    EXPECT_EQ(joined[2].number, 5);
    // 201 + 50 = 251 fits; 10 more would pass 255 and overflow; 4 more still fit.
    EXPECT_EQ(joined[2].text, std::string("x") + a + b + d);
    EXPECT_EQ(joined[2].overflow, c);

    // With no line before it, a leading & is just dropped; a single line longer than 255 is cut
    // there.
    std::vector<PlotLine> first = joinPlotLines({"&lone", std::string(300, 'z')});
    EXPECT_EQ(first[0].text, "lone");
    EXPECT_EQ(first[1].text.size(), 255u);
}

TEST(PlotText, PieLabelsTakeTheOverflowAsASecondStatement) {
    // 17 + 223 + 6 characters join; the last piece would pass 255.
    const std::string labels = std::string(" /") + std::string(220, 'p') + "/";
    // These 15 characters would bring the joined 246 to 261.
    const std::string more = "/q/r/sssssssss/";
    testing::Compiled r =
        testing::compileLines({std::string("PIELABELS @ 2 3 =") + labels, "&NOTE=x", std::string("&") + more});
    ASSERT_EQ(r.graph.statements.size(), 2u);
    // NOTE=x follows an &, so it ends up in the label text and is no statement of its own.
    EXPECT_EQ(r.graph.statements[0], (PlotStatement{CodePieLabels, 2000, 3000, labels + "NOTE=x"}));
    EXPECT_EQ(r.graph.statements[1], (PlotStatement{CodePieLabels, 2000, 3000, more}));
    // Other statements ignore the overflow.
    testing::Compiled other = testing::compileLines({std::string("BARLABELS =") + labels, std::string("&") + std::string(20, 'q')});
    EXPECT_EQ(other.graph.statements.size(), 1u);
}

TEST(PlotText, LabelsComeOffTheListOneAtATime) {
    struct Case {
        const char* list;
        std::vector<std::string> labels;  // the first five calls; "-" for none
        // What is still in the list after the five calls. A last label without a closing slash is
        // not taken off: abc/def gives def on each further call, so a loop waiting for no label
        // would not end.
        const char* left;
    } cases[] = {
        {"/abc/def/ghi/", {"abc", "def", "ghi", "-", "-"}, ""},
        {"abc/def", {"abc", "def", "def", "def", "def"}, "def"},
        {"/a//b/", {"a", "b", "-", "-", "-"}, ""},
        {"", {"-", "-", "-", "-", "-"}, ""},
        {"/", {"-", "-", "-", "-", "-"}, ""},
        {" /x/", {" ", "x", "-", "-", "-"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::string list = c.list;
        std::vector<std::string> got;
        for (int i = 0; i < 5; ++i) got.push_back(nextLabel(list).value_or("-"));
        EXPECT_EQ(got, c.labels);
        EXPECT_EQ(list, c.left);
    }
}

TEST(PlotText, LongLinesBreakAfterASpaceOrSlashBetweenColumns81And100) {
    struct Case {
        std::string line;
        // The lengths include the & of later pieces: 101 letters break into 81 and 1 + 20. In the
        // fifth row the space stands in column 80, too early, so the break falls after column 81
        // and leaves 1 + 59.
        std::vector<std::size_t> lengths;
    } cases[] = {
        {std::string(100, 'a'), {100}},
        {std::string(101, 'a'), {81, 21}},
        {std::string(90, 'a') + std::string("/") + std::string(30, 'b'), {91, 31}},
        {std::string(95, 'a') + std::string(" ") + std::string(4, 'b') + std::string("/") + std::string(30, 'c'), {96, 36}},
        {std::string(79, 'a') + std::string(" ") + std::string(60, 'b'), {81, 60}},
        {std::string(250, 'z'), {81, 81, 90}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out;
        appendBrokenLine(c.line, out);
        std::vector<std::size_t> lengths;
        std::string joined;
        for (std::size_t i = 0; i < out.size(); ++i) {
            lengths.push_back(out[i].size());
            EXPECT_LE(out[i].size(), 100u);
            if (i > 0) {
                ASSERT_EQ(out[i][0], '&');
                joined += out[i].substr(1);
            } else {
                joined = out[i];
            }
        }
        EXPECT_EQ(lengths, c.lengths) << c.line;
        EXPECT_EQ(joined, c.line);
    }
}

TEST(PlotText, A150CharacterLabelListIsWrittenOnContinuationLinesAndJoinedBack) {
    std::string labels;
    while (labels.size() < 150) labels += std::string("/label") + std::to_string(labels.size());
    // Cuts the list to 149 so that the closing slash makes it exactly 150. With BARLABELS= in
    // front that is 160, under the 255 of a joined line but over the 100 of a written one.
    labels.resize(149);
    labels += "/";
    testing::Compiled r = testing::compileLines({std::string("BARLABELS=") + labels, "BARPLOT= 1 2 3"});
    std::vector<std::string> code = graphToPlotCode(r.graph);
    auto first = std::find_if(code.begin(), code.end(), [](const std::string& l) { return l.rfind("BARLABELS", 0) == 0; });
    ASSERT_NE(first, code.end());
    EXPECT_LE(first->size(), 100u);
    ASSERT_NE(first + 1, code.end());
    EXPECT_EQ((first + 1)->front(), '&');
    testing::Compiled again = testing::compileLines(code);
    EXPECT_EQ(again.graph, r.graph);
}

}  // namespace
}  // namespace qx::plotcode
