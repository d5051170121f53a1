// The front ends: the bars they set up, fieldname insertion with F9, the
// survey examples behind Esc, and what they leave behind.
#include "editor_fixture.h"

#include "ui/color_scheme.h"

namespace qx::editor {
namespace {

using testing::EditorTest;
using testing::K;
using testing::Key;
using testing::X;
namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

// A help file holding topics 100 to 116, each a title and one line naming it.
std::string exampleHelpFile() {
    // The image starts with a table of 250 offsets of four bytes each, the entry for a topic
    // standing at 4 * (topic - 1). Entries for topics not written here stay zero. The first topic
    // block therefore begins at byte 1000.
    std::string image(4 * 250, '\0');
    for (int topic = 100; topic <= 116; ++topic) {
        std::string block;
        for (const std::string& line : {"Example " + std::to_string(topic - 99), "body of topic " + std::to_string(topic)}) {
            // One byte holds the length, so a line may have at most 255 characters.
            block += static_cast<char>(line.size());
            block += line;
        }
        // Taken before anything is appended for this topic, so the entry points at the two zero
        // bytes in front of the block size.
        std::uint32_t offset = static_cast<std::uint32_t>(image.size());
        // Stored low byte first, whatever the byte order of the machine: topic 100 fills bytes 396
        // to 399.
        for (int i = 0; i < 4; ++i) image[static_cast<std::size_t>(4 * (topic - 1) + i)] = static_cast<char>(offset >> (8 * i));
        image += '\0';
        image += '\0';
        // The size of the block follows in two bytes, also low byte first, and counts the length
        // bytes of its lines.
        image += static_cast<char>(block.size() & 0xFF);
        image += static_cast<char>(block.size() >> 8);
        image += block;
    }
    return image;
}

using EditorFrontTest = EditorTest;

TEST_F(EditorFrontTest, EachFrontEndHasItsBar) {
    struct Case {
        const char* what;
        // Held as a function so that the front end runs only after SetUp and after its keys are
        // queued.
        std::function<void()> run;
        const char* bar;
    } cases[] = {
        {"a text file", [] { editFile(1, "a.txt", "*.*", 0); }, " F1-Menu "},
        {"a text file with fieldnames", [] { editFile(1, "a.txt", "*.*", 1); }, " F1-Menu  F9 = Fieldname "},
        {"a survey file", [] { editSurveyFile(1, "a.sur", ".SUR"); }, " F1-Menu  ESC=Example "},
    };
    for (const Case& c : cases) {
        SetUp();
        keys({X(Scan::F1), K('x')});
        c.run();
        std::string bar = c.bar;
        // Screen 0 was recorded before the F1 key was taken, so it shows the bar as the front end
        // set it up. The comparison runs one column past the bar, which must be blank.
        EXPECT_EQ(rowAt(1, 0).substr(0, bar.size() + 1), bar + " ") << c.what;
        EXPECT_EQ(rowAt(24, 0).substr(0, 9), "Editor a.") << c.what;
        // Leaving blanks the hint line.
        for (int col = 1; col <= 72; ++col) EXPECT_EQ(ui::screen().charAt(col, 25), ' ') << c.what << col;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

TEST_F(EditorFrontTest, F9InsertsAFieldname) {
    const std::vector<std::string> names{"AGE", "SEX", "INCOME"};
    struct Case {
        const char* what;
        int fieldMode;
        bool source;
        std::vector<std::string> names;
        // The first keys move in the list and choose; the next one answers the confirmation.
        std::vector<Key> keys;  // after F9
        std::string saved;
        bool listShown;
    } cases[] = {
        {"Yes inserts the name between blanks, the cursor after it", 1, true, names, {X(Scan::Down), K(Ascii::Enter), K('y'), K('!')},
         "a SEX !", true},
        {"No (pre-selected) inserts nothing", 1, true, names, {X(Scan::Down), K(Ascii::Enter), K(Ascii::Enter)}, "a", true},
        {"Esc in the list inserts nothing", 1, true, names, {K(Ascii::Esc)}, "a", true},
        {"no survey: F9 does nothing", 1, true, {}, {}, "a", false},
        {"no source: F9 does nothing", 1, false, {}, {}, "a", false},
        {"without fieldMode F9 does nothing", 0, true, names, {}, "a", false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.source) {
            // The source keeps its own copy of the names. A source that returns an empty list and
            // no source at all are separate rows, and both must leave F9 without effect.
            std::vector<std::string> list = c.names;
            setFieldNameSource([list] { return list; });
        }
        // The "a" puts the cursor in column 2, so " SEX " follows it and the "!" typed next lands
        // after the closing blank.
        keys({K('a'), X(Scan::F9)});
        keys(c.keys);
        keys({X(Scan::F1), K('s'), K(Ascii::Enter), K('x')});
        editFile(1, "f.txt", "*.*", c.fieldMode);
        EXPECT_EQ(slurp(dir / "f.txt"), c.saved + "\r\n") << c.what;
        // INCOME is never chosen in any row, so it can reach the screen only through the list.
        EXPECT_EQ(shown("INCOME"), c.listShown) << c.what;
        // The confirmation: " Insert  " over the name, on rows 11 and 12.
        bool confirmed = false;
        // Searches every recorded screen, because the confirmation is gone again by the time the
        // editor ends.
        for (std::size_t i = 0; i < rec->screens.size(); ++i)
            confirmed |= rowAt(11, static_cast<int>(i)).find(" Insert  ") != std::string::npos &&
                         rowAt(12, static_cast<int>(i)).find("SEX") != std::string::npos;
        // The row that leaves the list with Esc has a single key and never reaches the
        // confirmation; the two rows that choose a name have more.
        EXPECT_EQ(confirmed, c.listShown && c.keys.size() > 1) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
        TearDown();
    }
}

TEST_F(EditorFrontTest, AFieldnameThatDoesNotFitIsRefused) {
    setFieldNameSource([] { return std::vector<std::string>{"LONGFIELD"}; });
    // With its two blanks the name takes 11 columns, and 115 + 11 = 126 is more than the 120 a
    // line may hold.
    put(dir / "f.txt", std::string(115, 'x') + "\n");
    keys({X(Scan::End), X(Scan::F9), K(Ascii::Enter), K('y'), K(Ascii::Enter), X(Scan::F1), K('x')});
    editFile(2, "f.txt", "*.*", 1);
    EXPECT_TRUE(shown("Line too long"));
    // Leaving asks nothing, so the refused name has not marked the text as modified.
    EXPECT_FALSE(shown("File modified"));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EditorFrontTest, EscShowsTheSurveyExamples) {
    // Replaces the path of a missing help file that SetUp has set.
    help::setHelpFilePath(base + "examples.hlp");
    put(dir / "examples.hlp", exampleHelpFile());
    keys({K(Ascii::Esc), X(Scan::Down), X(Scan::Down), K(Ascii::Enter)});  // the third example
    // Screen i is recorded before event i, counted from 0. Four keys come first, so screen 4 shows
    // the help box, before the Enter that closes it.
    std::size_t helpShown = 4;
    keys({K(Ascii::Enter)});                                               // closes the help box
    // Screen 5 follows that Enter and shows the list once more.
    std::size_t listAgain = 5;
    keys({K(Ascii::Esc)});                                                 // back to the text
    keys({K('z')});
    testing::EditorTest::click(14, 1);                                     // "ESC=Example"
    // Esc, "z" and the click are events 5 to 7, so screen 8 shows what the click opened.
    std::size_t clicked = 8;
    // The "q" leaves the list. The typed "z" has modified the text, so leaving the editor asks,
    // and "n" declines to save.
    keys({K('q'), X(Scan::F1), K('x'), K('n')});
    editSurveyFile(1, "new.sur", ".SUR");

    ASSERT_GT(rec->screens.size(), clicked);
    EXPECT_NE(rec->screens[1].find("Introduction"), std::string::npos);
    EXPECT_NE(rec->screens[1].find("Import from WP/WORD"), std::string::npos);
    EXPECT_NE(rec->screens[1].find("Quit"), std::string::npos);
    EXPECT_EQ(rowAt(3, 1).substr(10, 13), " Introduction");
    // Topics start at 100, so the third example is topic 102.
    EXPECT_NE(rec->screens[helpShown].find("body of topic 102"), std::string::npos);
    EXPECT_NE(rec->screens[helpShown].find("Example 3"), std::string::npos);
    // The list comes back with the example chosen last, each time it opens.
    EXPECT_NE(rec->screens[listAgain].find("All that apply +"), std::string::npos);
    // The entries start on row 3, so row 5 is the third one, still highlighted.
    EXPECT_EQ(attrAt(12, 5, static_cast<int>(listAgain)), ui::color(ui::Role::Choice));
    EXPECT_EQ(attrAt(12, 5, static_cast<int>(clicked)), ui::color(ui::Role::Choice));
    // The first entry is back in the plain menu color, so the highlight did not start over at the
    // top.
    EXPECT_EQ(attrAt(12, 3, static_cast<int>(clicked)), ui::color(ui::Role::Menu));
    EXPECT_EQ(rowAt(3, 7).substr(0, 1), "z");  // typing went on between the two
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EditorFrontTest, NoRoomForTheTextSaysSo) {
    // A budget this small makes the session fail to start; Enter closes the message. TearDown puts
    // the budget back to 0 for the tests that follow.
    platform::setMemoryBudget(1);
    keys({K(Ascii::Enter)});
    EXPECT_EQ(editFile(1, "a.txt", "*.*", 0), "a.txt");
    EXPECT_TRUE(shown("Not Enough Memory"));
    EXPECT_FALSE(editorState().active);
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(EditorFrontTest, TheLinesGoWhenTheEditorEnds) {
    put(dir / "a.txt", "one\ntwo\n");
    keys({X(Scan::F1), K('x')});
    editFile(2, "a.txt", "*.*", 0);
    EXPECT_FALSE(editorState().active);
    EXPECT_EQ(editorState().buffer.lineCount(), 1);
    // Checks the storage as well as the count: clearing a vector keeps its allocation, so the
    // lines must be given up together with their memory.
    EXPECT_EQ(editorState().buffer.lines.capacity(), 1u);
}

}  // namespace
}  // namespace qx::editor
