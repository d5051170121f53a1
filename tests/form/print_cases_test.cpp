// Printing cases and blank questionnaires: the options asked first, the
// lines written through the output channel (a file here), and the form on
// the screen as it was afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "entry_loop_test_fixture.h"
#include "form/form_state.h"
#include "form/print_cases.h"
#include "form/print_options.h"
#include "form/print_questionnaire.h"

namespace qx::form::testing {
namespace {

// Prints cases and questionnaires into a file and checks the text that arrives there. Some tests
// go through the whole entry loop and its F1 menu or F9, others call the print functions directly.
// Either way the answers are queued beforehand, in the order the questions come up: the print
// options first, the output menu last. A missing or extra answer would shift the ones after it to
// the wrong question. The tests read the file back only after printing has returned, and some also
// compare the screen form before and after.
class PrintCasesTest : public EntryLoopTest {
protected:
    // The output menu's "Save to file" and the proposed name.
    void toFile() {
        key('s');
        enter();
    }
    // Reads the file anew on each call, so it shows what the latest print left there.
    std::string printout() const { return slurp(base + "test.TXT"); }
    std::vector<std::string> printedLines() const { return splitFileLines(printout()); }
    bool printed(const std::string& t) const { return printout().find(t) != std::string::npos; }
    // Form rows 3-23 of a recorded screen.
    std::string formRows(std::size_t index) const {
        std::istringstream in(rec->screens.at(index));
        std::string line, rows;
        // Rows 1 and 2 are read but not kept; the reading stops after row 23, so changes below it
        // do not count in a comparison.
        for (int r = 1; r <= 23 && std::getline(in, line); ++r)
            if (r >= 3) rows += line + "\n";
        return rows;
    }
    // The blank questionnaire of the open survey, laid out without a database.
    void printBlank(bool fieldNamesShown) {
        // A failed ASSERT returns from this helper only; the test that called it runs on.
        ASSERT_TRUE(buildForm());
        PrintRequest r;
        r.blank = true;
        r.fieldNamesShown = fieldNamesShown;
        printCases(r);
    }
};

struct RangeCase {
    const char* name;
    const char* keys;  // after "Filled questions only?" No: the range menu and its prompts
};

class PrintRangeTest : public PrintCasesTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PrintRangeTest, SkipsDeletedCasesAndLeavesTheScreenFormAsItWas) {
    openSurvey();
    makeDatabase(5);
    deleteInFile(2);
    deleteInFile(4);
    // The queue in order: F1 opens the menu, r chooses printing, n declines filled questions only,
    // then come the range and the page breaks.
    ext(Scan::F1);
    key('r');
    key('n');
    text(GetParam().keys);
    key('n');  // no page breaks
    toFile();
    leave();
    runEntryLoop(ViewMode);

    // The line end belongs to the search text: without it "Case = 1" would also match a case 10.
    EXPECT_TRUE(printed("Case = 1\r\n"));
    EXPECT_TRUE(printed("Case = 3\r\n"));
    EXPECT_FALSE(printed("Case = 2\r\n"));
    EXPECT_FALSE(printed("Case = 4\r\n"));
    EXPECT_TRUE(printed("note1"));
    EXPECT_TRUE(printed("note3"));
    EXPECT_FALSE(printed("note2"));
    EXPECT_FALSE(printed("note4"));
    // The form showed case 5 before the print and shows it again after.
    ASSERT_GE(rec->screens.size(), 2u);
    // The check above matters for the subtraction too: size() is unsigned, and with fewer than two
    // screens size() - 2 would wrap round to a huge index.
    const std::size_t first = 0, last = rec->screens.size() - 2;  // before F1, and before the closing F1
    EXPECT_EQ(formRows(first), formRows(last));
    EXPECT_NE(formRows(last).find("note5"), std::string::npos);
    EXPECT_EQ(caseOnForm(), 5u);
}

// For FromTo, Enter accepts the proposed first case, Esc clears the proposed last one and 3
// replaces it. The literal is split because a hex escape takes in every hex digit that follows, so
// \x1b3 would be read as one character. Case 5 is left unchecked in the shared test, since only
// AllActive reaches it.
INSTANTIATE_TEST_SUITE_P(Ranges, PrintRangeTest,
                         ::testing::Values(RangeCase{"AllActive", "a"}, RangeCase{"FromTo", "f\r\x1b" "3\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintCasesTest, ARangeWithoutCase5EndsWithTheLastCaseAsked) {
    openSurvey();
    makeDatabase(5);
    ext(Scan::F1);
    key('r');
    key('n');
    text("f\r\x1b" "3\r");
    key('n');
    toFile();
    leave();
    runEntryLoop(ViewMode);
    EXPECT_TRUE(printed("Case = 3\r\n"));
    // Case 5 is the one on the form when printing starts, and it still stays out of the range 1 to
    // 3.
    EXPECT_FALSE(printed("Case = 5"));
}

struct FieldnameCase {
    char answer;
    bool namesPrinted;
};

class PrintFieldnamesTest : public PrintCasesTest, public ::testing::WithParamInterface<FieldnameCase> {};

TEST_P(PrintFieldnamesTest, BlankFormBoxesEveryResponse) {
    openSurvey();
    key(static_cast<std::uint8_t>(GetParam().answer));
    toFile();
    printBlank(true);
    EXPECT_TRUE(shown("Print fieldnames?"));
    EXPECT_FALSE(shown("Filled questions only?"));
    const std::vector<std::string> lines = printedLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(printed(" [] Male "));
    EXPECT_TRUE(printed(" [] Female"));
    for (const char* name : {"CASE", "SEX", "AGE", "NOTE"}) {
        // rfind with position 0 can only match at the start of the line, which is where a
        // fieldname is printed. The match respects capitals, so a question text such as "Age" is
        // not taken for AGE.
        const bool atStart = std::any_of(lines.begin(), lines.end(),
                                         [&](const std::string& l) { return l.rfind(name, 0) == 0; });
        EXPECT_EQ(atStart, GetParam().namesPrinted) << name;
    }
    EXPECT_FALSE(printed("Case ="));  // a blank form has no case heading
    EXPECT_FALSE(printed("End of questionnaire"));
}

INSTANTIATE_TEST_SUITE_P(Answers, PrintFieldnamesTest,
                         ::testing::Values(FieldnameCase{'n', false}, FieldnameCase{'y', true}));

TEST_F(PrintCasesTest, BlankFormWithFieldnamesHiddenDoesNotAsk) {
    openSurvey();
    // No y or n is queued: a question here would swallow the s meant for the output menu.
    toFile();
    printBlank(false);
    EXPECT_FALSE(shown("Print fieldnames?"));
    EXPECT_TRUE(printed(" [] Male "));
}

TEST_F(PrintCasesTest, FilledQuestionsOnlyLeavesUnansweredQuestionsOut) {
    openSurvey();
    makeDatabase(1, [](Bytes& r, int) {
        put(r, "CASE", "1");
        put(r, "SEX", "F");
    });
    ext(Scan::F1);
    key('r');
    key('y');  // filled questions only
    // The current case needs neither range prompts nor a page-break answer, so the output menu
    // comes next.
    key('c');  // the current case
    toFile();
    leave();
    runEntryLoop(ViewMode);
    EXPECT_TRUE(printed("Case = 1\r\n"));
    EXPECT_TRUE(printed("Case number"));
    EXPECT_TRUE(printed("Sex of the visitor"));
    // The chosen response in brackets where the screen highlights it.
    EXPECT_TRUE(printed(" Male   [Female]\r\n")) << printout();
    EXPECT_FALSE(printed("Age"));
    EXPECT_FALSE(printed("Note"));
}

TEST_F(PrintCasesTest, AllQuestionsWhenFilledOnlyIsNo) {
    openSurvey();
    // Again only SEX is filled; with n in place of y the blank Age and Note are printed as well.
    makeDatabase(1, [](Bytes& r, int) { put(r, "SEX", "F"); });
    ext(Scan::F1);
    key('r');
    key('n');
    key('c');
    toFile();
    leave();
    runEntryLoop(ViewMode);
    EXPECT_TRUE(printed("Age"));
    EXPECT_TRUE(printed("Note"));
}

TEST_F(PrintCasesTest, SaveAndPrintPrintsTheCaseJustAppended) {
    openSurvey();
    makeDatabase(2);
    // SEX: Male, then F9.
    enter();
    // F9 saves before it prints, so the new case already has its number, 3, after the two in the
    // database. The n answers the one question that comes before the output menu.
    ext(Scan::F9);
    key('n');
    toFile();
    leave();
    runEntryLoop(AppendMode);
    EXPECT_EQ(caseCount(), 3u);
    EXPECT_TRUE(printed("Case = 3\r\n"));
    EXPECT_TRUE(printed("[Male]"));
}

TEST_F(PrintCasesTest, EscAtAQuestionPrintsNothing) {
    openSurvey();
    // Esc at the first question gives up the whole print, before an output file is created.
    esc();
    printBlank(true);
    EXPECT_FALSE(std::filesystem::exists(base + "test.TXT"));
}

TEST_F(PrintCasesTest, CopiesOfARandomisedFormComeInDifferentOrders) {
    openSurvey(
        "<A (W) Alpha\n1 = Low\n5 = High\n"
        "<B (W) Beta\n1 = Low\n5 = High\n"
        "<C (W) Gamma\n1 = Low\n5 = High\n"
        "<D (W) Delta\n1 = Low\n5 = High\n"
        "<E (W) Epsilon\n1 = Low\n5 = High\n");
    ASSERT_TRUE(buildForm());
    key('n');  // fieldnames
    // Esc clears the proposed number before 3 is typed; the literal is split for the same reason
    // as in the ranges above.
    text("\x1b" "3\r");  // copies
    key('n');  // no page breaks
    toFile();
    PrintRequest r;
    r.blank = true;
    r.fieldNamesShown = true;
    printCases(r);
    EXPECT_TRUE(shown("Number of copies?"));
    // Collects the initials in printed order, a new string after every fifth. Three copies give
    // three full strings and an empty one at the end, which pop_back removes.
    std::vector<std::string> orders(1);
    for (const std::string& line : printedLines()) {
        for (const char* word : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"})
            if (line.find(word) != std::string::npos) orders.back() += word[0];
        if (orders.back().size() == 5) orders.emplace_back();
    }
    orders.pop_back();
    ASSERT_EQ(orders.size(), 3u);
    // Two different orders are enough, as copies may agree by chance. With all 120 orders equally
    // likely, three alike would come up once in 14,400 runs.
    EXPECT_GE(std::set<std::string>(orders.begin(), orders.end()).size(), 2u);
    // Five different letters mean that no question was repeated or lost within a copy.
    for (const std::string& o : orders) EXPECT_EQ(std::set<char>(o.begin(), o.end()).size(), 5u) << o;
}

// Halves round up, so 2.5 gives 3. What rounds to less than one copy gives no number at all, and
// large values stop at 32767; converting 1e30 straight to int would be undefined in C++.
TEST_F(PrintCasesTest, CopiesAreRounded) {
    EXPECT_EQ(copiesFrom(2.4), 2);
    EXPECT_EQ(copiesFrom(2.5), 3);
    EXPECT_EQ(copiesFrom(0.4), std::nullopt);
    EXPECT_EQ(copiesFrom(-3), std::nullopt);
    EXPECT_EQ(copiesFrom(1e30), 32767);
}

TEST_F(PrintCasesTest, AsIsReproducesTheSurveyFileByteForByte) {
    const std::string crlf =
        ".TITLE As is\r\n"
        "@CASE (N 5) Case number\r\n"
        "SEX Sex of the visitor {AGE}\r\n"
        "M = Male\r\n"
        "F = Female\r\n"
        "\r\n"
        "AGE (N 3) Age\r\n";
    const struct {
        const char* what;
        std::string text;
    } files[] = {
        {"CR LF line ends", crlf},
        {"LF line ends", ".TITLE As is\nSEX Sex\nM = Male\nF = Female\n\nAGE (N 3) Age\n"},
        {"no end after the last line", ".TITLE As is\r\nSEX Sex\r\nM = Male\r\nF = Female\r\nAGE (N 3) Age"},
        {"LF and no end after the last line", "SEX Sex\nM = Male\nF = Female\n* the end"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        // Each round starts without the file, so a print that wrote nothing cannot pass on the
        // text of the round before.
        std::filesystem::remove(base + "test.TXT");
        openSurvey(f.text, "asis.sur");
        toFile();
        printSurveyAsIs();
        EXPECT_EQ(printout(), f.text);
        EXPECT_NE(devices::testing::screenText().find("Printing"), std::string::npos);
    }
}

TEST_F(PrintCasesTest, FileLinesEndAtAnyLineEnd) {
    using L = std::vector<std::string>;
    // CR LF counts as one line end, not two, and a lone CR ends a line as well.
    EXPECT_EQ(splitFileLines("a\r\nb\nc\rd"), (L{"a", "b", "c", "d"}));
    // A line end closes its line and does not open another: two of them give "a" and one empty
    // line, with no third. Empty text has no lines at all.
    EXPECT_EQ(splitFileLines("a\r\n\r\n"), (L{"a", ""}));
    EXPECT_EQ(splitFileLines(""), L{});
}

TEST_F(PrintCasesTest, FormattedWidensThePrintoutAndNotTheScreenForm) {
    openSurvey(
        "SEX Sex of the visitor\nM = Male\nF = Female\n"
        "COL Colour\nR = Red\nG = Green\nB = Blue\nY = Yellow\nO = Orange\nP = Purple\nW = White\nK = Black\n"
        "N = Brown\nC = Cyan\nL = Lilac\n");
    makeDatabase(0);
    ASSERT_TRUE(buildForm());
    // The columns are noted before printing, as the measure for the form built again afterwards.
    const auto columns = [] {
        std::vector<int> c;
        for (const FormItem& it : formState().items)
            for (const ResponseSlot& s : it.responses) c.push_back(s.column);
        return c;
    }();
    const std::size_t itemCount = formState().items.size();
    key('n');
    toFile();
    printFormattedQuestionnaire();
    // Two more columns for each response: on the screen Female starts 8
    // columns after Male, on paper 10.
    EXPECT_TRUE(printed(" [] Male   [] Female\r\n")) << printout();
    // Colour's twelve responses need one more printed row than on screen.
    const auto lines = printedLines();
    // Counts printed lines with at least one box, not the boxes. Sex takes one line, so a total of
    // four means at least three for Colour.
    const auto rowsWith = [&](const std::vector<std::string>& ls) {
        return std::count_if(ls.begin(), ls.end(), [](const std::string& l) { return l.find(" [] ") != std::string::npos; });
    };
    EXPECT_GE(rowsWith(lines), 4);
    for (const std::string& l : lines) EXPECT_LE(l.size(), 80u) << l;
    // The database stays open and the screen form has its usual spacing.
    EXPECT_TRUE(db::databaseIsOpen());
    // The form is built anew, so a wider spacing still in force after the print would show in the
    // columns.
    ASSERT_TRUE(buildForm());
    std::vector<int> after;
    for (const FormItem& it : formState().items)
        for (const ResponseSlot& s : it.responses) after.push_back(s.column);
    EXPECT_EQ(after, columns);
    EXPECT_EQ(formState().items.size(), itemCount);
}

}  // namespace
}  // namespace qx::form::testing
