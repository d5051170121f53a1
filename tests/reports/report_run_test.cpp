// Report scripts printed into a file: the columns of each line, the line
// numbers, headings on every page, sorting, check fields and the messages
// that stop a script.
#include "reports/report_run.h"

#include "reports/case_order.h"
#include "reports_fixture.h"

namespace qx::reports {
namespace {

using select::test::CaseRow;

class ReportRunTest : public test::ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        compile(test::PeopleSurvey);
    }
    // Runs the script into test.TXT.
    std::vector<std::string> print(const std::string& text) {
        std::filesystem::remove(base + "test.TXT");
        toFile();
        runReportScript(script("t.rep", text), PrintRun);
        return printedLines();
    }
};

TEST_F(ReportRunTest, ColumnsArePaddedCutAndNumbered) {
    openCases({{{{"NAME", "Ann"}, {"AGE", "5"}}},
               {{{"NAME", "A_name_longer_than_twenty"}, {"AGE", "42"}}},
               {{{"STATE", "ignored"}}},  // its line is blank: not printed, not counted
               {{{"NAME", "Bo"}, {"SEX", "F"}}}});
    const std::vector<std::string> lines = print("{NAME:20, AGE:5:1 CASE:6 SEX}\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "    1 Ann                 5.0      1 ");
    EXPECT_EQ(lines[1], "    2 A name longer than t42.0     2 ");
    EXPECT_EQ(lines[2], "    3 Bo" + std::string(18 + 5 + 4, ' ') + "4 Female");
}

TEST_F(ReportRunTest, HugeDecimalsAreHeldToWhatALineTakes) {
    openCases({{{{"NAME", "Ann"}, {"AGE", "5"}}}});
    const std::vector<std::string> lines = print("{NAME:4, AGE:12:2147483647}\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "    1 Ann 5.0000000000");
}

TEST_F(ReportRunTest, NumbersWithoutDecimalsAreRoundedAndWidthZeroColumnsGetABlank) {
    openCases({{{{"NAME", "Cy"}, {"AGE", "7"}, {"STATE", "Ohio"}}}});
    // AGE is left-padded to 3, gets a blank after STATE (no width) and is padded to 5.
    EXPECT_EQ(print("{NAME STATE AGE:5}\n"), (std::vector<std::string>{"    1 Cy Ohio   7 "}));
}

TEST_F(ReportRunTest, SortsOnTheJoinedKeysAndKeepsCaseOrderForEqualKeys) {
    openCases({{{{"NAME", "a"}, {"STATE", "OH"}, {"AGE", "30"}}},
               {{{"NAME", "b"}, {"STATE", "TX"}, {"AGE", "5"}}},
               {{{"NAME", "c"}, {"STATE", "OH"}, {"AGE", "100"}}},
               {{{"NAME", "d"}, {"STATE", "TX"}, {"AGE", "5"}}},
               {{{"NAME", "e"}, {"STATE", "AK"}, {"AGE", "30"}}}});
    struct Case {
        const char* sort;
        const char* order;
    } cases[] = {
        {".SORT BY STATE DESCENDING", "bdace"},
        {".sort state age", "eacbd"},  // ages compare as right-aligned text
        {".SORT Descending, STATE AGE", "bdcae"},
        {".SORT AGE", "bdaec"},
    };
    for (const Case& c : cases) {
        std::string order;
        for (const std::string& l : print(std::string(c.sort) + "\n{NAME}\n")) order += l.substr(6);
        EXPECT_EQ(order, c.order) << c.sort;
    }
}

TEST_F(ReportRunTest, CheckFieldsLeaveOutCasesWithAllOfThemBlank) {
    openCases({{{{"NAME", "a"}, {"PHONE", "555"}}},
               {{{"NAME", "b"}}},
               {{{"NAME", "c"}, {"EMAIL", "c@x"}}},
               {{{"NAME", "d"}}, true}});
    const std::vector<std::string> lines = print(".Check PHONE EMAIL\n{NAME CASE:4}\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"    1 a  1 ", "    2 c  3 "}));
}

TEST_F(ReportRunTest, HeadingsStartEveryPageWithTheirWordsFilledIn) {
    clockAt(2026, 3, 14);
    std::vector<CaseRow> rows;
    for (int i = 0; i < 5; ++i) rows.push_back({{{"NAME", std::string(1, static_cast<char>('a' + i))}}});
    openCases(rows);
    // Four lines are counted before the heading, so a page of 7 holds the heading and two cases.
    const std::vector<std::string> lines = print("* a comment\n.LINESPERPAGE = 7\n@DATE, page of @case\n{NAME}\n");
    const std::vector<std::string> expected{"03/14/2026, page of 1", "    1 a", "    2 b",
                                            "03/14/2026, page of 3", "    3 c", "    4 d",
                                            "03/14/2026, page of 5", "    5 e"};
    EXPECT_EQ(lines, expected);
}

TEST_F(ReportRunTest, ScriptsThatCannotRunSayWhyAndWriteNothing) {
    openCases({{{{"NAME", "a"}}}});
    expectRefused({{"Only a heading\n", "Not enough fieldnames", "Not enough fieldnames"},
                   {"{NAME NOSUCH}\n", "Fieldname not found", "NOSUCH"},
                   {".LINK other\n{NAME}\n", "This command is not in QUORIX", "Please use DOCUFORM"},
                   {".group by NAME\n{NAME}\n", "This command is not in QUORIX", ".group by NAME"}},
                  "t.rep", runReportScript);
}

TEST_F(ReportRunTest, AnUnknownSortFieldIsReportedAndTheReportGoesOn) {
    openCases({{{{"NAME", "b"}}}, {{{"NAME", "a"}}}});
    key(27);  // the message
    const std::vector<std::string> lines = print(".SORT NOSUCH NAME\n{NAME}\n");
    EXPECT_TRUE(shown("Fieldname not found"));
    EXPECT_EQ(lines, (std::vector<std::string>{"    1 a", "    2 b"}));
}

TEST_F(ReportRunTest, WithoutMemoryForTheKeysTheCasesComeUnsorted) {
    std::vector<CaseRow> rows;
    for (int i = 0; i < 60; ++i) rows.push_back({{{"NAME", std::string(1, static_cast<char>('z' - i % 26))}}});
    openCases(rows);
    ReportOptions& o = reportOptions();
    o.sortFields = {fieldNo("NOTE")};  // 61 keys of 200 bytes do not fit in 10000
    std::vector<std::uint32_t> cases;
    leaveFree(10000);
    key(27);
    ASSERT_TRUE(orderCasesForOutput(mainDb(), o, cases));
    platform::setMemoryBudget(0);
    EXPECT_TRUE(shown("To SORT"));
    EXPECT_TRUE(o.sortFields.empty());
    ASSERT_EQ(cases.size(), 60u);
    EXPECT_EQ(cases.front(), 1u);
    EXPECT_EQ(cases.back(), 60u);

    leaveFree(1000);  // not even the list
    key(27);
    rec->screens.clear();
    EXPECT_FALSE(orderCasesForOutput(mainDb(), o, cases));
    platform::setMemoryBudget(0);
    EXPECT_TRUE(shown("Not Enough Memory"));
}

}  // namespace
}  // namespace qx::reports

namespace qx::reports {
namespace {

// The old limit of 30,000 cases is the memory budget's now.
TEST_F(ReportRunTest, MoreThanThirtyThousandCasesAreSorted) {
    std::vector<CaseRow> rows(30001);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].answers["AGE"] = std::to_string(i % 1000);
    openCases(rows);
    ReportOptions& o = reportOptions();
    o.sortFields = {fieldNo("AGE")};
    o.descending = true;
    std::vector<std::uint32_t> cases;
    ASSERT_TRUE(orderCasesForOutput(mainDb(), o, cases));
    ASSERT_EQ(cases.size(), 30001u);
    EXPECT_EQ(cases.front(), 1000u);  // age 999, the first of them
    EXPECT_EQ(cases[29], 30000u);     // the last of the thirty 999s
    EXPECT_EQ(cases[30], 999u);       // then age 998
    EXPECT_EQ(cases.back(), 30001u);  // age 0 comes last, its cases in order
    EXPECT_FALSE(shown("Not Enough Memory"));
}

}  // namespace
}  // namespace qx::reports
