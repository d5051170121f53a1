// F9 and F10 of the graph editor: keyword lines and whole templates put
// into the text at the cursor, the cursor staying on its line.
#include <fstream>
#include <sstream>

#include "editor/editor_fixture.h"
#include "graph_editor/graph_templates.h"
#include "graph_editor/keyword_codes.h"
#include "plotcode/plot_test_util.h"

namespace qx::grapheditor {
namespace {

using editor::testing::K;
using editor::testing::X;
namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

class GraphKeysTest : public editor::testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        templateSkillLevel() = 1;
    }
    void TearDown() override {
        templateSkillLevel() = 1;
        EditorTest::TearDown();
    }
    // A session on lines "A", "B", "C" with the cursor on line 2.
    editor::EditBuffer& abc() {
        editor::EditBuffer& b = session({"A", "B", "C"}, "noname.plt", ".PLT");
        b.current = 2;
        b.cursorRow = editor::FirstRow + 1;
        return b;
    }
};

TEST_F(GraphKeysTest, KeywordLinesAndHints) {
    const plotcode::PlotKeyword& legend = *plotcode::keywordByCode(plotcode::CodeLegend);
    EXPECT_EQ(keywordLine(legend), "LEGEND @ 3.0, 5.0 =pqr");
    EXPECT_EQ(keywordHint(legend), " Legend box and note: LEGEND @ 3.0, 5.0 =pqr");
    EXPECT_EQ(keywordLine(*plotcode::keywordByCode(plotcode::CodeCircle)), "CIRCLE ");
}

TEST_F(GraphKeysTest, F9InsertsEachChosenKeywordUntilEsc) {
    editor::EditBuffer& b = abc();
    // LEGEND is the 7th keyword, FONTNAME the 8th.
    keys({X(Scan::Down), X(Scan::Down), X(Scan::Down), X(Scan::Down), X(Scan::Down), X(Scan::Down), K(Ascii::Enter),
          X(Scan::Down), K(Ascii::Enter), K(Ascii::Esc)});
    insertKeywordCodes();
    EXPECT_EQ(b.lines, (std::vector<std::string>{"A", "LEGEND @ 3.0, 5.0 =pqr", "FONTNAME = 3", "B", "C"}));
    EXPECT_EQ(b.current, 2);
    EXPECT_EQ(unreadKeys(), 0u);
    // The hint follows the cursor: before the first key, and on LEGEND.
    EXPECT_EQ(rowAt(6, 0).substr(3, 58), std::string(" Horizontal note: NOTE @ 4.0, 2.5 =abc").append(20, ' '));
    EXPECT_EQ(rowAt(6, 6).substr(3, 45), " Legend box and note: LEGEND @ 3.0, 5.0 =pqr ");
}

TEST_F(GraphKeysTest, F10InsertsTheTemplateOfTheSkillLevel) {
    help::setHelpFilePath(QX_BUILT_HELP_FILE);
    std::ifstream in(std::string(QX_TEMPLATES_DIR) + "/pie_plot_2.plt");
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> expected{"A"};
    for (const std::string& l : plotcode::testing::linesOf(text.str())) expected.push_back(l);
    expected.insert(expected.end(), {"B", "C"});

    editor::EditBuffer& b = abc();
    templateSkillLevel() = 2;
    keys({K('p')});  // "Pie plot"
    insertGraphTemplate();
    EXPECT_EQ(b.lines, expected);
    EXPECT_EQ(b.current, 2);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(GraphKeysTest, ATemplateThatDoesNotFitIsNotInsertedInPart) {
    help::setHelpFilePath(QX_BUILT_HELP_FILE);
    editor::EditBuffer& b = abc();
    b.maxLines = 6;  // room for three more lines; the beginner bar graph has four
    keys({K('b'), K(Ascii::Enter)});
    insertGraphTemplate();
    EXPECT_EQ(b.lines, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_NE(rec->screens.back().find("Not Enough Memory"), std::string::npos);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(GraphKeysTest, F10WithoutTheHelpFileSaysWhereItLookedAndInsertsNothing) {
    editor::EditBuffer& b = abc();
    keys({K('b'), K(Ascii::Enter)});
    insertGraphTemplate();
    EXPECT_EQ(b.lines, (std::vector<std::string>{"A", "B", "C"}));
    // The box shows the path as far as it fits.
    const std::string& shown = rec->screens.back();
    EXPECT_NE(shown.find("Quorix.HLP file not found"), std::string::npos);
    EXPECT_NE(shown.find(help::helpFilePath().substr(0, 60)), std::string::npos);
    EXPECT_EQ(unreadKeys(), 0u);
}

}  // namespace
}  // namespace qx::grapheditor
