/*
 * Runs comment and date fields of a small survey through runAnalysis and compares the printed
 * listing with the expected lines. A test opens its cases, sets options, marks or the crosstab
 * field in the shared analysis state, and queues its keystrokes before the run, because the run
 * itself reads them. For a single field or a table of marked fields the mode choice is answered
 * first and the viewer then prints to a file. Printing marked fields asks for the destination
 * first and the mode afterwards. The tests read the file back as lines, or look at the recorded
 * screens when nothing should have been listed.
 */
#include "tables_fixture.h"

#include "db/case_store.h"
#include "tables/run_analysis.h"

namespace qx::tables::test {
namespace {

using analysis::RunKind;
using ui::Ascii::Enter;
using ui::Ascii::Esc;

// One field of each kind the listing has to tell apart: REGION is coded, INCOME a number, NOTE and
// MORE are comments and VISIT is a date.
constexpr char ListingSurvey[] =
    "REGION Region of the visitor\n"
    "1 = North\n"
    "2 = South\n"
    "INCOME (N 6) Yearly income\n"
    "NOTE (C 30) Any comment\n"
    "MORE (C 30) Anything else\n"
    "VISIT (D) Date of the visit\n";

// An empty note, more or visit is left out of the answers altogether, so the case has no response
// there and drops out of that field's total.
CaseRow row(const char* region, const char* note, const char* more = "", const char* visit = "") {
    CaseRow r;
    r.answers["REGION"] = region;
    r.answers["INCOME"] = "100";
    if (*note) r.answers["NOTE"] = note;
    if (*more) r.answers["MORE"] = more;
    if (*visit) r.answers["VISIT"] = visit;
    return r;
}

// Runs are printed from the viewer into the file it offers, so the file
// holds exactly what the viewer was given.
class ListingReportTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        compile(ListingSurvey);
    }
    void open(const std::vector<CaseRow>& rows) {
        openCases(rows);
        beginScreen();
    }
    // The run after `modeKeys` answered the mode choice, printed from the viewer.
    std::vector<std::string> listing(RunKind kind, const std::string& field, const std::string& modeKeys) {
        // The mode choice comes up before the viewer, so its key has to be queued ahead of the
        // three that make the viewer print: r to print, s for a file, Enter to take the offered
        // name.
        text(modeKeys.c_str());
        key('r');
        key('s');
        key(Enter);
        // A run over the marked fields takes its fields from the marks, so an empty name passes
        // field number 0.
        runAnalysis(kind, field.empty() ? 0 : fieldNo(field));
        std::vector<std::string> lines = fileLines("test.TXT");
        std::filesystem::remove("test.TXT");  // the next run offers the name again
        return lines;
    }
    static std::vector<std::string> bodyOf(std::vector<std::string> lines) {
        // The question and the blank after it; the two blanks that end the listing.
        EXPECT_GE(lines.size(), 4u);
        // The fatal ASSERT macros need a void function. Here the failure is only recorded, and
        // this return keeps begin() + 2 from passing end() - 2 on a short listing.
        if (lines.size() < 4) return lines;
        return std::vector<std::string>(lines.begin() + 2, lines.end() - 2);
    }
};

// Mode c counts single words as well as words joined by an underscore, so "Good food.
// good_service" gives Food, Good and Good service. Mode u keeps just the joined ones. Percentages
// are of the cases that answered: the case with an empty note is not in the total, and one case
// can give several lines of 100.00.
TEST_F(ListingReportTest, CountedWordsFollowTheMode) {
    struct Case {
        const char* modeKey;
        std::vector<CaseRow> rows;
        std::vector<std::string> body;
    };
    const std::string header = "                       Responses   Percent";
    const std::vector<Case> cases{
        {"c",
         {row("1", "Good food. good_service"), row("1", "")},
         {header, "Food                           1    100.00", "Good                           1    100.00",
          "Good service                   1    100.00", "Total                          1"}},
        {"u", {row("1", "Good food. good_service")}, {header, "Good service                   1    100.00", "Total                          1"}},
        {"c", {row("1", "yes"), row("2", "Yes.")}, {header, "Yes                            2    100.00", "Total                          2"}},
    };
    // Cases are opened afresh for every entry, so no count carries over from the mode before.
    for (const Case& c : cases) {
        open(c.rows);
        EXPECT_EQ(bodyOf(listing(RunKind::Table, "NOTE", c.modeKey)), c.body) << c.modeKey;
    }
}

// Three of the four cases have a date, so the shares are 1/3 = 33.33 and 2/3 = 66.67. The later
// date comes first although it has the smaller count, which is what lets the sorted run below show
// a different order.
TEST_F(ListingReportTest, DatesAreCountedLatestFirstOrByCountWhenResponsesAreSorted) {
    open({row("1", "", "", "19950528"), row("1", "", "", "19950601"), row("2", "", "", "19950528"), row("2", "")});
    // No mode is asked for a date field.
    const std::vector<std::string> latestFirst = bodyOf(listing(RunKind::Table, "VISIT", ""));
    EXPECT_EQ(latestFirst, (std::vector<std::string>{"                       Responses   Percent",
                                                     "06/01/1995                     1     33.33",
                                                     "05/28/1995                     2     66.67",
                                                     "Total                          3"}));
    EXPECT_FALSE(shown("List Character field"));
    analysis::analysisOptions().sortResponses = true;
    const std::vector<std::string> byCount = bodyOf(listing(RunKind::Table, "VISIT", ""));
    ASSERT_EQ(byCount.size(), 4u);
    EXPECT_EQ(byCount[1].substr(0, 10), "05/28/1995");
}

// Of the five cases, case 3 is deleted, case 4 is not selected and case 2 has neither comment,
// which leaves cases 1 and 5. Without the option they are numbered 1 and 2 as they are listed;
// with it the second one shows its case number, 5.
TEST_F(ListingReportTest, AnswersAsTheyAreShowCaseNumbersOnlyOfSelectedLiveCases) {
    std::vector<CaseRow> rows{row("1", "First"), row("1", ""), row("1", "Deleted one"), row("2", "Not selected"),
                              row("2", "Fourth_of_all", "and more")};
    rows[2].deleted = true;
    open(rows);
    // Cases count from 1, so this is rows[3], the one reading "Not selected".
    db::setCaseStatus(mainDb(), 4, 2);
    mark("NOTE");
    mark("MORE");
    // bodyOf cuts the first two lines, and the question of NOTE goes with them, so the body opens
    // with the question of MORE.
    EXPECT_EQ(bodyOf(listing(RunKind::TableOfMarked, "", "a")),
              (std::vector<std::string>{" Anything else", "", "", "    1 First", "", "    2 Fourth of all",
                                        "      and more"}));
    analysis::analysisOptions().caseNumberInComments = true;
    const std::vector<std::string> numbered = bodyOf(listing(RunKind::TableOfMarked, "", "a"));
    ASSERT_EQ(numbered.size(), 7u);
    EXPECT_EQ(numbered[3], "    1 First");
    EXPECT_EQ(numbered[5], "    5 Fourth of all");
}

// With the number field INCOME as crosstab field the three cases stay in one listing. With the
// coded REGION there is a listing per code, and percentages and totals are taken within it: South
// side is 2 of 2 cases, hence 100.00.
TEST_F(ListingReportTest, OnlyACodedCrosstabFieldSplitsTheListing) {
    open({row("1", "north_side"), row("2", "south_side"), row("2", "south_side again")});
    analysis::analysisWorkspace().crosstabField = fieldNo("INCOME");
    const std::vector<std::string> whole = listing(RunKind::Table, "NOTE", "u");
    EXPECT_NE(std::find(whole.begin(), whole.end(), "Total                          3"), whole.end());
    EXPECT_EQ(std::find(whole.begin(), whole.end(), "1 = North"), whole.end());

    analysis::analysisWorkspace().crosstabField = fieldNo("REGION");
    const std::vector<std::string> split = listing(RunKind::Table, "NOTE", "u");
    const std::vector<std::string> expected{" Any comment",
                                            "",
                                            "",
                                            "1 = North",
                                            "                       Responses   Percent",
                                            "North side                     1    100.00",
                                            "Total                          1",
                                            "",
                                            "2 = South",
                                            "                       Responses   Percent",
                                            "South side                     2    100.00",
                                            "Total                          2",
                                            "",
                                            ""};
    EXPECT_EQ(split, expected);
}

// The mode choice takes the only key queued. The run ends there, without showing the comments or
// leaving an output channel open.
TEST_F(ListingReportTest, EscInTheModeChoiceListsNothing) {
    open({row("1", "Something")});
    key(Esc);
    runAnalysis(RunKind::Table, fieldNo("NOTE"));
    EXPECT_TRUE(shown("List Character field"));
    EXPECT_FALSE(shown("Something"));
    EXPECT_FALSE(devices::channelOpen());
}

// The destination is asked first, then how to list; the fields come out
// in marking order, listings among the tables.
TEST_F(ListingReportTest, PrintMarkedListsTheCommentsInMarkingOrderWithTheirStamps) {
    // NOTE is marked before REGION although the survey declares REGION first, so the order in the
    // file can only come from the marking.
    analysis::analysisOptions().dateStamp = true;
    open({row("1", "Fine"), row("2", "")});
    mark("NOTE");
    mark("REGION");
    key('s');
    key(Enter);
    key('a');
    runAnalysis(RunKind::PrintMarked, 0);
    const std::vector<std::string> lines = fileLines(mainDb().baseName + ".TXT");
    const auto region = std::find(lines.begin(), lines.end(), " Region of the visitor");
    const auto note = std::find(lines.begin(), lines.end(), " Any comment");
    ASSERT_NE(note, lines.end());
    ASSERT_NE(region, lines.end());
    EXPECT_LT(note, region);
    // The checks below read up to note + 5, so six lines must exist from note onwards.
    ASSERT_GE(lines.end() - note, 6);
    EXPECT_EQ(*(note + 1), "");
    EXPECT_EQ(*(note + 2), "");
    EXPECT_EQ(*(note + 3), "    1 Fine");
    EXPECT_EQ(*(note + 4), "");
    // Only the start of the stamp is compared, since the date and time after the database name
    // change from run to run.
    EXPECT_EQ((note + 5)->rfind("cases.dat  ", 0), 0u) << *(note + 5);
}

// Esc in the choice of the listing leaves out the listing, not the tables.
TEST_F(ListingReportTest, EscInTheListingChoiceStillPrintsTheTables) {
    // The s and Enter settle the destination first, so Esc reaches the listing choice and the
    // table of REGION still goes to the file.
    open({row("1", "Fine"), row("2", "")});
    mark("NOTE");
    mark("REGION");
    key('s');
    key(Enter);
    key(ui::Ascii::Esc);
    runAnalysis(RunKind::PrintMarked, 0);
    const std::vector<std::string> lines = fileLines(mainDb().baseName + ".TXT");
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Region of the visitor"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), " Any comment"), lines.end());
}

}  // namespace
}  // namespace qx::tables::test
