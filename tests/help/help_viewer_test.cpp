/*
 * Compiles small help sources into a temporary help file, queues keys and clicks, then runs the
 * help viewer on them and checks the screens it drew. Input has to be queued before
 * showHelpTopic() or helpChoice() is called, because the call uses up the queue and returns only
 * when the topic or the choice has ended. Key code 12 takes a picture of the current screen into
 * shots and also counts as a key press, so it turns the page too. What is left in the queue
 * afterwards shows where the viewer stopped reading.
 */
#include "help/help_viewer.h"

#include <fstream>
#include <sstream>

#include "devices/output_channel.h"
#include "help_test_file.h"
#include "ui/widget_fixture.h"

namespace qx::help {
namespace {

using testing::TempHelpFile;

class HelpViewerTest : public ui::testing::WidgetTest {
protected:
    // The output channel is shared by the tests, so it is reset here and a later channelOpen()
    // speaks of this test alone.
    void SetUp() override {
        WidgetTest::SetUp();
        devices::resetOutputChannel();
        recordShots();
    }
    // The help file path outlives a test, and one test points it at a file that does not exist, so
    // the plain name is put back.
    void TearDown() override { setHelpFilePath("quorix.hlp"); }
};

// Topic 11 needs several pages, 12 fits on one, 13 is hidden and 230 lies above 200. Number 14 is
// left out so that it can serve as the missing topic.
const std::string kSource = testing::numberedTopic(11, "Paging", 40) + testing::numberedTopic(12, "Short", 3) +
                            "@topic 13 Secret\n@hidden\nnot for you\n" + testing::numberedTopic(230, "Beyond", 2);

TEST_F(HelpViewerTest, FortyLinesShowAsThreePagesOverlappingByOneLine) {
    TempHelpFile f(testing::compileHelp(kSource));
    // One picture for each page; the third key also closes the last page, which leaves the queue
    // empty.
    for (int i = 0; i < 3; ++i) key(12);
    showHelpTopic(11, true);
    ASSERT_EQ(shots.size(), 3u);
    // Page 1: 19 lines (18 + More) 9 wide: box rows 3..23, text from column 34.
    EXPECT_EQ(shotRow(0, 3, 34, 41), " Paging ");
    EXPECT_EQ(shotRow(0, 4, 34, 39), "line 1");
    EXPECT_EQ(shotRow(0, 21, 34, 40), "line 18");
    EXPECT_EQ(shotRow(0, 22, 34, 42), "More ... ");
    EXPECT_EQ(shots[0].attrAt(34, 4), ui::color(ui::Role::F1));
    EXPECT_FALSE(shotContains(0, "F2 - print"));
    // Page 2 has no title and starts with the last line of page 1.
    EXPECT_EQ(shotRow(1, 3, 34, 35), "\xc4\xc4");
    EXPECT_EQ(shotRow(1, 4, 34, 40), "line 18");
    EXPECT_EQ(shotRow(1, 21, 34, 40), "line 35");
    EXPECT_EQ(shotRow(1, 22, 34, 42), "More ... ");
    // Page 3: lines 35..40, six lines 7 wide: rows 9..16, column 35.
    EXPECT_EQ(shotRow(2, 10, 35, 41), "line 35");
    EXPECT_EQ(shotRow(2, 15, 35, 41), "line 40");
    EXPECT_FALSE(shotContains(2, "More"));
    EXPECT_EQ(queue().size(), 0u);
}

TEST_F(HelpViewerTest, KeysAfterAPage) {
    TempHelpFile f(testing::compileHelp(kSource));
    struct Case {
        const char* what;
        int topic;
        bool noPrint;
        // With the print offer, F2 opens a menu that takes a key of its own: the first 27 cancels
        // it, the second ends the topic on page 2. Without the offer F2 only turns the page, so a
        // single 27 is enough.
        std::vector<std::pair<std::uint8_t, bool>> keys;  // all of them are used, then the topic ends
    } cases[] = {
        {"Esc ends on page 1", 11, true, {{27, false}}},
        {"Enter shows page 2, Esc ends", 11, true, {{13, false}, {27, false}}},
        {"any key pages to the end", 11, true, {{'x', false}, {' ', false}, {13, false}}},
        {"F2 without the print offer is just a key", 11, true, {{60, true}, {27, false}}},
        {"F2 with the menu cancelled shows the next page", 11, false, {{60, true}, {27, false}, {27, false}}},
        {"a short topic is one page", 12, true, {{13, false}}},
        {"a hidden topic shows nothing", 13, true, {}},
        {"a missing topic shows nothing", 14, true, {}},
        {"topic 0 does nothing", 0, true, {}},
        {"above 200 is shown", 230, true, {{13, false}}},
    };
    for (const Case& c : cases) {
        for (auto [code, extended] : c.keys) queue().pushKey(code, extended);
        key('z');  // must be left over
        showHelpTopic(c.topic, c.noPrint);
        // One key left means that just the z remains: a viewer that stopped too soon would leave
        // more, one that read on would leave none.
        EXPECT_EQ(queue().size(), 1u) << c.what;
        while (queue().size() > 0) ui::readKey();
        EXPECT_FALSE(devices::channelOpen()) << c.what;
    }
}

TEST_F(HelpViewerTest, AClickTurnsThePage) {
    TempHelpFile f(testing::compileHelp(kSource));
    click(3, 3);
    key(27);
    key('z');
    showHelpTopic(11, true);
    EXPECT_EQ(queue().size(), 1u);
}

TEST_F(HelpViewerTest, PrintOfferOnTheFirstBoxOnly) {
    TempHelpFile f(testing::compileHelp(kSource));
    // The first 12 pictures page 1 and turns to page 2, the second pictures page 2 and turns to
    // page 3, where Esc ends the topic.
    key(12);
    key(12);
    key(27);
    showHelpTopic(11, false);
    ASSERT_EQ(shots.size(), 2u);
    // Bottom frame of page 1 (row 23) at column 34 + 9 - 12.
    EXPECT_EQ(shotRow(0, 23, 31, 42), " F2 - print ");
    EXPECT_FALSE(shotContains(1, "F2 - print"));
}

TEST_F(HelpViewerTest, F2PrintsTheWholeTopicTitleFirst) {
    TempHelpFile f(testing::compileHelp(kSource));
    std::string out = f.path() + ".txt";
    // A file left by an earlier run must go first, so that the text read back can only come from
    // this print.
    std::remove(out.c_str());
    ext(60);     // F2 on page 1
    key('s');    // "@Save to file"
    key(27);     // clear the proposed "test.TXT"
    text(out.c_str());
    key(13);
    key('z');
    showHelpTopic(12, false);
    // No key is queued to leave the topic after printing: on a one-page topic the viewer returns
    // by itself and z stays.
    EXPECT_EQ(queue().size(), 1u);
    EXPECT_FALSE(devices::channelOpen());
    // Binary mode keeps the "\r\n" line ends as they are stored, since the comparison below
    // includes them.
    std::ifstream in(out, std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "Short\r\nline 1\r\nline 2\r\nline 3\r\n");
    std::remove(out.c_str());
}

TEST_F(HelpViewerTest, MissingFileSaysSoWithThePath) {
    setHelpFilePath("/nonexistent/dir/quorix.hlp");
    key(12);
    showHelpTopic(11, true);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shotContains(0, "Quorix.HLP file not found"));
    EXPECT_TRUE(shotContains(0, "/nonexistent/dir/quorix.hlp"));
    EXPECT_TRUE(shotContains(0, "Press any key"));
}

TEST_F(HelpViewerTest, HelpChoiceShowsTheTopicWithPrintingOffered) {
    TempHelpFile f(testing::compileHelp(kSource));
    struct Case {
        std::uint8_t key;
        // Enter takes choice 1, which is help, the letters o and q pick 2 and 3, and Esc gives 0.
        int answer;
        bool shown;
    } cases[] = {{13, 1, true}, {'o', 2, false}, {'q', 3, false}, {27, 0, false}};
    for (const Case& c : cases) {
        shots.clear();
        key(c.key);
        // Only the help choice opens a topic that needs a key to close it. With the other choices
        // this key would stay queued and be read by the next case.
        if (c.shown) key(12);
        EXPECT_EQ(helpChoice(3, 12, "Line 4 Not a valid command", ""), c.answer) << c.key;
        ASSERT_EQ(shots.size(), c.shown ? 1u : 0u) << c.key;
        if (c.shown) {
            EXPECT_TRUE(shotContains(0, " F2 - print "));
        }
    }
    key('o');
    EXPECT_EQ(helpChoice(2, 12, "Duplicate fieldname not allowed", "AGE"), 2);
}

}  // namespace
}  // namespace qx::help
