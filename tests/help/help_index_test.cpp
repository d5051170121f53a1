/*
 * Runs the help index on queued keys and clicks and checks the recorded screens and what is left
 * in the queue. All input must be queued before helpIndex() is called, because it returns only
 * when the list is closed or the file is missing. Each key 12 queued here yields one shot,
 * numbered from 0. The help file path is shared state, set by each temporary file.
 */
#include <gtest/gtest.h>

#include "help/help_viewer.h"
#include "help_test_file.h"
#include "ui/widget_fixture.h"

namespace qx::help {
namespace {

using testing::TempHelpFile;

class HelpIndexTest : public ui::testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        recordShots();
    }
    // The path set by a test outlives it, while its temporary file is deleted, so later tests need
    // the default back.
    void TearDown() override { setHelpFilePath("quorix.hlp"); }
};

const std::string kSource =
    "@topic 30 Zebra crossing rules\nz\n@topic 4 Apple\na\n@topic 7 Hidden one\n@hidden\nh\n"
    "@topic 200 Last listed\nl\n@topic 201 Not listed\nn\n";

// The order is by title, not number: topics 4, 200, 30. Columns 5 to 18 hold the 12 title
// characters with a blank on each side.
TEST_F(HelpIndexTest, ListsVisibleTopicsSortedWithTitlesCutTo12) {
    TempHelpFile f(testing::compileHelp(kSource));
    key(12);
    key(27);
    helpIndex();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shotRow(0, 6, 4, 11), "ESC=Quit");
    EXPECT_EQ(shotRow(0, 8, 5, 18), " Apple        ");
    EXPECT_EQ(shotRow(0, 9, 5, 18), " Last listed  ");
    EXPECT_EQ(shotRow(0, 10, 5, 18), " Zebra crossi ");
    EXPECT_EQ(shotRow(0, 11, 5, 18), std::string(14, ' '));
    EXPECT_FALSE(shotContains(0, "Hidden"));
    EXPECT_FALSE(shotContains(0, "Not listed"));
}

TEST_F(HelpIndexTest, AChosenTopicIsShownWithPrintingThenTheListComesBack) {
    TempHelpFile f(testing::compileHelp(kSource));
    ext(80);   // Down to "Last listed"
    key(13);
    key(12);   // the topic's box
    key(12);   // the list again
    key(27);
    helpIndex();
    // The second shot shows the list, so the first key 12 also ended the topic's box.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shotContains(0, " Last listed "));
    EXPECT_TRUE(shotContains(0, " F2 - print "));
    EXPECT_EQ(shotRow(1, 6, 4, 11), "ESC=Quit");
}

TEST_F(HelpIndexTest, WaysOut) {
    TempHelpFile f(testing::compileHelp(kSource));
    struct Case {
        const char* what;
        std::function<void()> events;
    } cases[] = {
        {"Esc", [&] { key(27); }},
        {"F1", [&] { ext(59); }},
        {"Q", [&] { key('q'); }},
        {"right button", [&] { click(40, 12, 2); }},
        {"click on the menu bar", [&] { click(12, 1); }},
        {"click on row 4", [&] { click(12, 4); }},
        {"click on row 5 shows the topic first", [&] {
             click(12, 5);
             key(27);  // the topic
             key(27);  // the list
         }},
    };
    for (const Case& c : cases) {
        c.events();
        // A marker behind the case's events: exactly this key must be left, so taking one event
        // too many or too few fails. The queue is then emptied for the next case.
        key('z');
        helpIndex();
        EXPECT_EQ(queue().size(), 1u) << c.what;
        while (queue().size() > 0) ui::readKey();
    }
}

TEST_F(HelpIndexTest, MissingFileSaysSo) {
    setHelpFilePath("/nonexistent/dir/quorix.hlp");
    key(12);
    helpIndex();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shotContains(0, "Quorix.HLP file not found"));
}

}  // namespace
}  // namespace qx::help
