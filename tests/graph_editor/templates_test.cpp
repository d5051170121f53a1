// The graph templates: each of the 18 plot-code sources compiles without a
// message and draws its kind of graph, and the built help file holds each
// at the entry F10 reads for its template and skill level.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "graph_editor/graph_templates.h"
#include "help/help_file.h"
#include "plotcode/plot_keywords.h"
#include "plotdraw/render_test_util.h"

namespace qx::grapheditor {
namespace {

using plotcode::PlotCode;

// One row per template: the stem of its source files and the statement code that marks its kind of
// graph. Both tests walk these rows, so a new template needs a row here to be covered.
struct Kind {
    GraphTemplate t;
    const char* source;  // data/templates/SOURCE_LEVEL.plt
    PlotCode data;       // the statement that draws this kind of graph
};
const Kind kKinds[] = {
    {GraphTemplate::Text, "text_graph", plotcode::CodeCNote},
    {GraphTemplate::Bar, "bar_graph", plotcode::CodeBarPlot},
    {GraphTemplate::StackBar, "stack_bar", plotcode::CodeBarPlot},
    {GraphTemplate::HorizontalBar, "horizontal_bar", plotcode::CodeHBarPlot},
    {GraphTemplate::Pie, "pie_plot", plotcode::CodePiePlot},
    {GraphTemplate::Line, "line_plot", plotcode::CodeLinePlot},
};

// Level 2 of the bar template gives QX_TEMPLATES_DIR/bar_graph_2.plt.
std::string sourceName(const Kind& k, int level) {
    return std::string(QX_TEMPLATES_DIR) + "/" + k.source + "_" + std::to_string(level) + ".plt";
}

// A file that cannot be opened comes back as an empty string, not an error, so callers have to
// check for that.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pixels not in the colour that covers most of the screen.
int drawnPixels(const graphics::Graphics& g) {
    // The background is found by counting, not assumed to be colour 0: the most frequent of the
    // 307,200 pixels is taken as background and the remainder counts as drawn.
    std::map<int, int> counts;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ++counts[g.surface().get(x, y)];
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    return 640 * 480 - most;
}

TEST(GraphTemplates, EntriesRunFrom201To218) {
    // Each template takes three entries, one per level. Pie is the fifth kind, so its level 2 is
    // 201 + 4 * 3 + 1 = 214.
    EXPECT_EQ(templateEntry(GraphTemplate::Text, 1), 201);
    EXPECT_EQ(templateEntry(GraphTemplate::Pie, 2), 214);
    EXPECT_EQ(templateEntry(GraphTemplate::Line, 3), 218);
    // Level 0 shares the entry of level 1.
    EXPECT_EQ(templateEntry(GraphTemplate::Bar, 0), templateEntry(GraphTemplate::Bar, 1));
}

TEST(GraphTemplates, EachCompilesCleanAndDrawsItsGraph) {
    for (const Kind& k : kKinds) {
        // Starts again for each kind, since line counts are compared only between levels of one
        // template.
        std::size_t previousLines = 0;
        for (int level = 1; level <= 3; ++level) {
            const std::string name = sourceName(k, level);
            const std::string text = slurp(name);
            ASSERT_FALSE(text.empty()) << name;
            const std::vector<std::string> lines = plotcode::testing::linesOf(text);
            for (const std::string& l : lines) EXPECT_LE(l.size(), 120u) << name << ": " << l;
            plotcode::testing::Compiled c = plotcode::testing::compileLines(lines);
            // The streamed text is evaluated only when the expectation fails, so front() is never
            // called on an empty list of messages.
            EXPECT_TRUE(c.messages.empty()) << name << ": " << plotcode::testing::messageTexts(c).front();
            ASSERT_TRUE(c.readBack) << name;
            int data = 0;
            for (const plotcode::PlotStatement& s : c.graph.statements) data += s.code == k.data;
            // Plain and stacked bars share CodeBarPlot; needing two such statements is what tells
            // a stack from a single row of bars.
            EXPECT_GE(data, k.t == GraphTemplate::StackBar ? 2 : 1) << name;
            EXPECT_GT(drawnPixels(plotdraw::testing::render(text)), 1000) << name;
            // Each level holds more than the one below it.
            EXPECT_GT(lines.size(), previousLines) << name;
            previousLines = lines.size();
        }
    }
}

TEST(GraphTemplates, TheBuiltHelpFileHoldsEachAtItsEntry) {
    platform::File file;
    ASSERT_TRUE(file.open(QX_BUILT_HELP_FILE, platform::File::Mode::Read));
    help::TopicTable table;
    ASSERT_TRUE(help::readTopicTable(file, table));
    for (const Kind& k : kKinds)
        for (int level = 1; level <= 3; ++level) {
            const std::string name = sourceName(k, level);
            // Both sides are compared as lists of lines, so a missing, outdated or misplaced entry
            // shows up as a difference from its source.
            EXPECT_EQ(help::readTemplateLines(file, table, templateEntry(k.t, level)),
                      plotcode::testing::linesOf(slurp(name)))
                << name;
        }
}

}  // namespace
}  // namespace qx::grapheditor
