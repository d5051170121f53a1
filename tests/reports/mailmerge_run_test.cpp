// Mailmerge templates printed as letters and labels: held-back blank lines,
// long comments, labels across with blank lines moving up, page breaks on a
// printer, and the templates that cannot run.
#include "reports/mailmerge_run.h"

#include "reports/report_run.h"
#include "reports_fixture.h"

namespace qx::reports {
namespace {

using select::test::CaseRow;

class MailmergeRunTest : public test::ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        compile(test::PeopleSurvey);
    }
    // The menu keys are queued before the run that reads them. An earlier test.TXT is not removed,
    // so each test prints only once this way.
    std::vector<std::string> print(const std::string& text) {
        toFile();
        runMailmergeTemplate(script("t.mai", text), PrintRun);
        return printedLines();
    }
    // Printed on a dot-matrix printer on LPT1 (the file lpt1.prn here), the
    // page-break question answered.
    std::string printOnPrinter(const std::string& text, bool pageBreaks) {
        devices::outputChannel().printerType = devices::DotMatrix;
        devices::outputChannel().port = devices::Lpt1;
        key('r');
        key(pageBreaks ? 'y' : 'n');
        runMailmergeTemplate(script("t.mai", text), PrintRun);
        // The output must be closed before the file is read, because closing can still add the
        // last page's form feed.
        devices::closeOutput();
        return slurp(base + "lpt1.prn");
    }
};

TEST_F(MailmergeRunTest, BlankFieldLinesMoveToTheEndAndEmptyCasesPrintNothing) {
    openCases({{{{"NAME", "Ann"}, {"PHONE", "555"}}},
               {{}},
               {{{"NAME", "Bo"}, {"STATE", "Ohio"}, {"PHONE", "1"}}}});
    // Ann has no STATE, so her later lines move up and an empty line ends the letter, which keeps
    // its four lines. The second case has no answers at all and gets no letter, although the
    // template has fixed text to print.
    const std::vector<std::string> lines = print("* a comment\nDear {NAME},\n{STATE}\n{PHONE}\nBye.\n");
    const std::vector<std::string> expected{"Dear Ann,", "555", "Bye.", "", "Dear Bo,", "Ohio", "1", "Bye."};
    EXPECT_EQ(lines, expected);
}

TEST_F(MailmergeRunTest, ColumnsCapsAndLineWords) {
    // A fixed clock makes the @date in the expected line constant.
    clockAt(2026, 3, 14);
    openCases({{{{"NAME", "Ann"}, {"AGE", "7"}, {"SEX", "F"}}}});
    const std::vector<std::string> lines =
        print(".CAPS\n{NAME:5 AGE:6:1}|{SEX SPACE NAME}| on @date, case @CASE\n.END\nnot read {NOSUCH}\n");
    // AGE:6:1 gives 7.0, left-padded to 6 - 2 = 4 characters and then filled to 6. The capitals
    // reach the fixed text and the code label as well as the names. NOSUCH stands after .END, so
    // it does not stop the run.
    EXPECT_EQ(lines, (std::vector<std::string>{"ANN   7.0  |FEMALE   ANN| ON 03/14/2026, CASE 1"}));
}

TEST_F(MailmergeRunTest, LongCommentsWrapAt65ColumnsUnderTheirStart) {
    std::string note;
    for (int i = 0; i < 20; ++i) note += "word" + std::to_string(i) + "_and ";
    // Cut to the 200 characters NOTE can hold. At 65 a line that takes four lines, and the name
    // makes five.
    openCases({{{{"NAME", "Ann"}, {"NOTE", note.substr(0, 200)}}}});
    const std::vector<std::string> lines = print("Note: {NOTE} end\n{NAME}\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 22), "Note: word0 and word1 ");
    // Six characters of "Note: ", the comment's first piece filled to 65, and four of " end",
    // which stays on the first line.
    EXPECT_EQ(lines[0].size(), 6u + 65u + 4u);
    EXPECT_EQ(lines[0].substr(71), " end");
    // The other pieces are indented by the six columns before the comment, so none is longer than
    // 6 + 65 = 71.
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(lines[i].substr(0, 6), "      ") << i;
        EXPECT_NE(lines[i][6], ' ') << i;
        EXPECT_LE(lines[i].size(), 71u) << i;
    }
    EXPECT_EQ(lines[4], "Ann");
}

TEST_F(MailmergeRunTest, LabelsGoAcrossWithBlankLinesMovingUp) {
    openCases({{{{"NAME", "Ann_with_a_long_name"}, {"STATE", "Ohio"}, {"PHONE", "11"}}},
               {{{"NAME", "Bo"}, {"PHONE", "22"}}},
               {{{"NAME", "Cy"}, {"STATE", "Utah"}, {"PHONE", "33"}}},
               {{{"NAME", "Di"}}}});
    const std::vector<std::string> lines = print(".LABELS 3\n.WIDTH=10\n{NAME}\n{STATE}\n{PHONE}\n");
    // Ann's name is cut at 10 characters and Bo follows with no gap. Bo has no STATE, so the phone
    // 22 moves up a line and leaves blanks in the third. Di starts a second row, which keeps its
    // full three lines.
    const std::vector<std::string> expected{"Ann with aBo        Cy", "Ohio      22        Utah", "11                  33",
                                            "Di", "", ""};
    EXPECT_EQ(lines, expected);
}

TEST_F(MailmergeRunTest, LabelsTooWideForALineComeFewerAcross) {
    openCases({{{{"NAME", "a"}}}, {{{"NAME", "b"}}}, {{{"NAME", "c"}}}});
    const std::vector<std::string> lines = print(".WIDTH 100\n.ACROSS 3\n{NAME}\n");
    // Three labels of 100 would need 300 columns; two are put on the line and the third goes to
    // the next row.
    EXPECT_EQ(lines, (std::vector<std::string>{"a" + std::string(99, ' ') + "b", "c"}));
}

TEST_F(MailmergeRunTest, AHugeAcrossComesAsManyAsALineHolds) {
    // 100000000 labels of 20 would overflow the product the check makes.
    openCases({{{{"NAME", "a"}}}, {{{"NAME", "b"}}}});
    // Here the product is 100 * 100000000 = 10000000000, far above the 2147483647 a 32-bit int
    // holds.
    const std::vector<std::string> lines = print(".WIDTH 100\n.ACROSS 100000000\n{NAME}\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"a" + std::string(99, ' ') + "b"}));
}

TEST_F(MailmergeRunTest, LettersBreakPagesWhereTheNextOneWouldNotFit) {
    std::vector<CaseRow> rows(8, CaseRow{{{"NAME", "x"}}});
    openCases(rows);
    // The name and nine fixed lines make a letter of ten, so the eight letters are 80 lines: 60 on
    // the first page and 20 on the second.
    const std::string letter = ".LINESPERPAGE = 60\n{NAME}\n" + std::string("line\n") + "line\nline\nline\nline\nline\nline\nline\nline\n";
    const std::string printed = printOnPrinter(letter, true);
    // Six letters of ten lines fill a page of 60; the seventh starts the next page.
    const std::size_t feed = printed.find('\f');
    ASSERT_NE(feed, std::string::npos);
    EXPECT_EQ(std::count(printed.begin(), printed.begin() + static_cast<long>(feed), '\n'), 60);
    // The page ended lets the closing eject the last page too.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);

    // Removed so that the second count sees only the second printing.
    std::filesystem::remove(base + "lpt1.prn");
    const std::string unbroken = printOnPrinter(letter, false);
    EXPECT_EQ(std::count(unbroken.begin(), unbroken.end(), '\f'), 0);  // nor a page ejected at the end
}

TEST_F(MailmergeRunTest, APageLineStartsANewPageInsideEachLetter) {
    openCases({{{{"NAME", "a"}}}, {{{"NAME", "b"}}}});
    // The page-break question is answered no, yet .PAGE still feeds once in each letter. The
    // second letter follows the first on the same page, and nothing is ejected at the end.
    const std::string printed = printOnPrinter("{NAME}\n.PAGE\nafter\n", false);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);
    EXPECT_NE(printed.find("a\r\n\fafter\r\nb\r\n\fafter\r\n"), std::string::npos) << printed;
}

TEST_F(MailmergeRunTest, TemplatesThatCannotRunSayWhyAndWriteNothing) {
    openCases({{{{"NAME", "a"}}}});
    // Only one key is queued for each template, the one for its message, so the refusal has to
    // come before the output menu asks anything.
    expectRefused({{"Dear reader\n", "No fieldname", "t.mai"},
                   {"Dear {NAME NOSUCH}\n", "Fieldname not found", "NOSUCH"},
                   {"Dear {NAME\n", "No fieldname", "t.mai"}},  // an open list drops the rest of its line
                  "t.mai", runMailmergeTemplate);
}

TEST_F(MailmergeRunTest, AnUnsupportedCommandIsShownAndTheLettersStillPrint) {
    openCases({{{{"NAME", "a"}}}});
    // Queued ahead of the keys print() adds, because the message about the command comes before
    // the output menu.
    key(27);
    const std::vector<std::string> lines = print(".QUERY old.que\nTo {NAME}\n");
    EXPECT_TRUE(shown("This command is not in QUORIX"));
    EXPECT_EQ(lines, (std::vector<std::string>{"To a"}));
}

}  // namespace
}  // namespace qx::reports
