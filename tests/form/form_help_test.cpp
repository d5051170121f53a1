// The survey's own help on a question: topics of the ".HELP" file, shown
// 18 lines at a time.
#include <gtest/gtest.h>

#include <fstream>

#include "db/db_test_util.h"
#include "form/form_help.h"
#include "form_fixture.h"

namespace qx::form::testing {
namespace {

// Writes a small help file into a scratch directory, names it in the survey's ".HELP" line and
// checks which topic lines are found and how they are paged on the screen. Topics are read
// directly through questionHelpLines or opened with F1 combined with Shift, Ctrl or Alt. The
// screen tests queue their keys first and then let run() use them up, comparing the recorded
// screens by position, where screens[0] is the form before the first key.
class FormHelpTest : public FormTest {
protected:
    std::string writeHelp() {
        // Binary mode keeps the "\r\n" endings as written on every platform. The stream closes
        // when the function returns, so the file is complete before the survey that names it is
        // opened.
        std::ofstream out(dir.path("help.txt"), std::ios::binary);
        out << "Lines before any topic\r\n.HELP1\r\nPurpose of the visit\r\nChoose one.\r\n";
        // The topic headings differ on purpose: ".HELP1", ".HELP 2" and ".help4" must all be
        // recognised, with or without a space and in either case.
        out << ".HELP 2\r\n";
        for (int k = 1; k <= 25; ++k) out << "Long line " << k << "\r\n";
        out << "\r\n.help4\r\nSelf-catering flats\r\n";
        return dir.path("help.txt");
    }
    void openWithHelp(const std::string& body) { openSurvey(".HELP " + writeHelp() + "\n" + body); }
    db::test::ScratchDir dir;
};

TEST_F(FormHelpTest, TopicsAreFoundByTheirNumber) {
    openWithHelp("Q1 Pick\n1 = Yes\n2 = No\n");
    ASSERT_TRUE(buildForm());
    EXPECT_EQ(questionHelpLines(1), (std::vector<std::string>{"Purpose of the visit", "Choose one."}));
    // The blank line before ".help4" is not counted, which leaves exactly the 25 long lines.
    EXPECT_EQ(questionHelpLines(2).size(), 25u);
    EXPECT_EQ(questionHelpLines(4), (std::vector<std::string>{"Self-catering flats"}));
    EXPECT_TRUE(questionHelpLines(3).empty());
    EXPECT_TRUE(questionHelpLines(9).empty());
}

TEST_F(FormHelpTest, ALongTopicIsShownEighteenLinesAtATime) {
    openWithHelp("Q1 '2 Pick\n1 = Yes\n2 = No\n");
    startCase(PreviewMode);
    keys("<SF1>  <Esc>");
    run();
    ASSERT_GE(rec->screens.size(), 3u);
    EXPECT_NE(rec->screens[1].find("Long line 1 "), std::string::npos);
    EXPECT_NE(rec->screens[1].find("Long line 18"), std::string::npos);
    EXPECT_EQ(rec->screens[1].find("Long line 19"), std::string::npos);
    EXPECT_NE(rec->screens[2].find("Long line 19"), std::string::npos);
    EXPECT_NE(rec->screens[2].find("Long line 25"), std::string::npos);
    EXPECT_EQ(rec->screens[2].find("Long line 18"), std::string::npos);
}

TEST_F(FormHelpTest, EscEndsATopicEarly) {
    openWithHelp("Q1 '2 Pick\n1 = Yes\n2 = No\n");
    startCase(PreviewMode);
    // The first Esc closes the topic after its first page and the second one leaves the form.
    keys("<CF1><Esc><Esc>");
    run();
    EXPECT_FALSE(shown("Long line 19"));
}

TEST_F(FormHelpTest, AResponseWithItsOwnTopicShowsItFirst) {
    openWithHelp("ACCOM '1 Where?\nH = Hotel\nS = '4 Self-catering\n");
    startCase(PreviewMode);
    // H has no topic of its own, so the question's topic 1 appears; after <R> the highlight is on
    // S, which has topic 4. The screens are form, topic 1, form, form with S highlighted, topic 4,
    // which makes the last one screens[4].
    keys("<AF1> <R><SF1> <Esc>");
    run();
    ASSERT_GE(rec->screens.size(), 5u);
    EXPECT_NE(rec->screens[1].find("Purpose of the visit"), std::string::npos);
    EXPECT_NE(rec->screens[4].find("Self-catering flats"), std::string::npos);
}

TEST_F(FormHelpTest, NoTopicOrNoFileIsReportedAndChangesNothing) {
    openWithHelp("Q1 Pick\n1 = Yes\n2 = No\n");
    startCase(PreviewMode);
    keys("<SF1><Esc>");
    run();
    EXPECT_GE(bells(), 1);

    resetForm();
    openSurvey(".HELP " + dir.path("missing.txt") + "\nQ1 '1 Pick\n1 = Yes\n2 = No\n");
    startCase(PreviewMode);
    // The space answers the message about the file, and Esc then ends the turn.
    keys("<SF1> <Esc>");
    run();
    EXPECT_TRUE(shown("missing.txt"));
}

}  // namespace
}  // namespace qx::form::testing
