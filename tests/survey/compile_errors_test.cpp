// Every error of the survey language, with the line it is reported on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "survey_test_util.h"

namespace qx::survey {
namespace {

using testing::compileText;
using testing::errorLines;

std::string manyCodes(int n) {
    std::string s = "Q1 Many\n";
    for (int i = 1; i <= n; ++i) s += std::to_string(i) + " = r" + std::to_string(i) + "\n";
    return s;
}

TEST(SurveyErrors, EachSnippetGivesItsErrorsOnTheirLines) {
    struct Case {
        const char* what;
        std::string text;
        // An entry is the line number, a colon and the message, in report order. An empty list
        // means the snippet must compile without any error.
        std::vector<std::string> errors;
    } cases[] = {
        {"a lone comment question", "Q1 (C 10) Name", {}},
        {"command words count by their first four letters", ".MARGIN 20\n.MARG 10\n.MAR 3\n",
         {"3: Not a valid command"}},
        {"unknown and empty commands", ".XYZW\n.\n.  title\n", {"1: Not a valid command", "2: Not a valid command"}},
        {"every command word is known",
         ".FIELDS\n.MARG=3\n.NUMBERS\n.SINGLE\n.WORLD\n.HIDE\n.FIRST\n.NOTOTAL\n.AUTO\n.TITLE x\n.HELP f\n.LOGO l\n"
         ".DELAY 3\nQ1 (C 1) x\n",
         {}},
        {"codes under a date question", "V (D) Date of visit\n1 = one\n", {"2: Code not appropriate"}},
        {"codes under a time question", "T (T) Time\n  1 = one\n2 = two\n",
         {"2: Code not appropriate", "3: Code not appropriate"}},
        {"a code line before any question", "1 = a\nQ1 x\n2 = b\n", {"1: Code not appropriate"}},
        {"code parts: one word or two numbers",
         "Q1 Colour\nA B = two words\n1 2 = two numbers\n1,2 = comma\n1 2 3 = three\n(a b) = parens\n = empty\n",
         {"2: Error in code value", "5: Error in code value", "7: Error in code value"}},
        {"a question without codes, reported at its own line", "Q1 Question\nQ2 Other\n1=a\n",
         {"1: Code = Response expected"}},
        {"the last question without codes, once", "* a survey\nQ1 Question\n\n* end\n",
         {"2: Code = Response expected"}},
        {"weighted, all that apply and SKIP need codes too", "W (W) Weighted\nA+ All\nSKIP Go\n",
         {"1: Code = Response expected", "2: Code = Response expected", "3: Code = Response expected"}},
        {"other types need none", "N (N 3) n\nC (C 5) t\nD (D) d\nT (T) t\nM (M) m\nX (X) x\n", {}},
        {"forbidden characters in names",
         "Q.1 a\n1=a\nA+B b\n1=a\nQ[1] c\n1=a\n{Q1} d\n1=a\nQ1) e\n1=a\nA^B f\n1=a\nA/B g\n1=a\nA;B h\n1=a\n",
         {"1: +-*/^=.;:()[] are not allowed in a name", "3: +-*/^=.;:()[] are not allowed in a name",
          "5: +-*/^=.;:()[] are not allowed in a name", "7: +-*/^=.;:()[] are not allowed in a name",
          "9: +-*/^=.;:()[] are not allowed in a name", "11: +-*/^=.;:()[] are not allowed in a name",
          "13: +-*/^=.;:()[] are not allowed in a name", "15: +-*/^=.;:()[] are not allowed in a name"}},
        {"a question without a name", "(C 10) Comment\n", {"1: +-*/^=.;:()[] are not allowed in a name"}},
        {"allowed names: flags, marks, other characters", "@CASE (N 5) c\nQ1+ a\nA=a\nQ2- b\n1=a\nQ_3# c\n1=a\n",
         {}},
        {"a repeated first character in all that apply", "Q+ All\nA=a\nB=b\na=c\nAB=d\n",
         {"4: Duplicate code not allowed", "5: Duplicate code not allowed"}},
        {"widths over the limits",
         "Q1 (C 300) Comments\nN (N 21) Number\nL (L 241) Text\nOK1 (C 240) fine\nOK2 (N 20) fine\nW (W 300) w\n1=a\n",
         {"1: Max width allowed = 240", "2: Max width allowed = 20", "3: Max width allowed = 240"}},
        {"weighted codes must be numbers", "W (W) Score\n1=a\nx=b\nX1=c\n+=d\n-3=e\n2.5=f\nA=g\n",
         {"8: Number expected for code"}},
        {"an unterminated response skip stops at a code line", "Q1 x\n1 = Yes {Q5\n2 = No\n",
         {"2: Skip field error - missing (})"}},
        {"a response skip over two lines", "Q1 x\n1 = Yes {Q5\nQ6}\n2 = No {Q7}\n", {}},
        {"a file ending inside a response skip", "Q1 x\n1 = Yes {Q5\nQ6\n",
         {"2: Skip field error - missing (})", "1: Code = Response expected"}},
        {"a skip search that passes 250 characters",
         "Q1 x\n1 = Yes {Q5\n" + std::string(200, 'a') + "\n" + std::string(60, 'b') + "\nQ2 (C 1) y\n",
         {"2: Skip field error - missing (})", "1: Code = Response expected"}},
        {"250 codes are allowed", manyCodes(250), {}},
        {"more than 250 codes", manyCodes(252), {"252: Too many codes", "253: Too many codes"}},
        {"a code longer than a fixed width, named at the question once",
         "Q (C 1) q\n12 = Twelve\n13 = Thirteen\nW (W 2) w\n1 = a\n100 = b\nQ2 (C 1) x\n",
         {"1: Code longer than field width", "4: Code longer than field width"}},
        {"codes that fit a fixed width, and widths that follow the codes",
         "Q (C 2) q\n12 = Twelve\nA = a\nW (W 1) w\n1 = a\nX = b\nMC m\nLONGCODE = x\nWW (W) w\n100 = x\n", {}},
        {"several errors of one line, in order", "Q.1 (C 999) x\n", {"1: +-*/^=.;:()[] are not allowed in a name",
                                                                 "1: Max width allowed = 240"}},
    };
    for (const Case& c : cases) {
        auto compiled = compileText(c.text);
        // The outcome is Compiled even where errors are expected: an error alone does not end a
        // compile, only the answer Quit does.
        EXPECT_EQ(compiled.result.outcome, CompileOutcome::Compiled) << c.what;
        EXPECT_EQ(errorLines(compiled.errors), c.errors) << c.what;
        // The compiler's own count is checked apart from the list, so an error that is counted but
        // not reported, or reported but not counted, fails here.
        EXPECT_EQ(compiled.result.errorCount, static_cast<int>(c.errors.size())) << c.what;
    }
}

// Quit ends the compile after the line it was chosen on: nothing more is
// reported and no model is given.
class QuitAt final : public ErrorSink {
public:
    // The number counts reports, not lines, and starts at 1. A number above the count of reports
    // means Quit is never given.
    explicit QuitAt(int n) : n_(n) {}
    ErrorAnswer report(const CompileError& e) override {
        // The line is stored before the size is compared, so the size already includes this report
        // and the error that gets Quit is itself in the list. With n_ = 2 the second call makes
        // the size 2 and returns Quit.
        seen.push_back(e.line);
        return static_cast<int>(seen.size()) == n_ ? ErrorAnswer::Quit : ErrorAnswer::Continue;
    }
    // Line numbers in report order; a line with two errors appears twice.
    std::vector<int> seen;

private:
    int n_;
};

TEST(SurveyErrors, QuitStopsAtTheNextLineAndGivesNoModel) {
    const std::string text = "Q.1 (C 999) x\nQ2 y\n.BAD\nQ3 (C 2) z\n";
    struct Case {
        int quitAt;
        std::vector<int> shown;
    } cases[] = {{1, {1}}, {2, {1, 1}}, {3, {1, 1, 3}}, {4, {1, 1, 3, 2}}};
    for (const Case& c : cases) {
        // The reader moves forward and the sink collects lines, so both are made anew for each
        // round; sharing them would carry one round's state into the next.
        TextLines lines(text);
        QuitAt sink(c.quitAt);
        SurveyModel model;
        // The model starts with three items so that the check for emptiness proves something: a
        // compile that quits has to clear what the caller passed in, not merely leave it alone.
        model.items.resize(3);
        CompileResult r = compileLines(lines, sink, model);
        EXPECT_EQ(r.outcome, CompileOutcome::Quit) << c.quitAt;
        EXPECT_EQ(sink.seen, c.shown) << c.quitAt;
        EXPECT_TRUE(model.items.empty()) << c.quitAt;
    }
}

TEST(SurveyErrors, BoxTextNamesTheLineExceptForCommands) {
    EXPECT_EQ(errorBoxText({CompileErrorKind::CodeNotAppropriate, 12, "1 = a"}), "Line 12 Code not appropriate");
    EXPECT_EQ(errorBoxText({CompileErrorKind::MaxWidth20, 3, "N (N 30) x"}), "Line 3 Max width allowed = 20");
    EXPECT_EQ(errorBoxText({CompileErrorKind::NotValidCommand, 7, ".MAR"}), "Not a valid command");
    // Both width errors share topic 122, for which the help test in open_survey_test.cpp builds
    // its help file, so the two must change together. A kind added to the enum needs its own row
    // here, as the loop checks only what is listed.
    const std::pair<CompileErrorKind, int> topics[] = {
        {CompileErrorKind::NotValidCommand, 113}, {CompileErrorKind::CodeNotAppropriate, 116},
        {CompileErrorKind::ErrorInCodeValue, 117}, {CompileErrorKind::CodeResponseExpected, 118},
        {CompileErrorKind::NameNotAllowed, 119},  {CompileErrorKind::DuplicateCode, 120},
        {CompileErrorKind::MaxWidth240, 122},      {CompileErrorKind::MaxWidth20, 122},
        {CompileErrorKind::NumberExpected, 124},   {CompileErrorKind::SkipFieldError, 125},
        {CompileErrorKind::TooManyCodes, 0},       {CompileErrorKind::CodeWiderThanField, 121},
    };
    for (auto [kind, topic] : topics) EXPECT_EQ(errorHelpTopic(kind), topic) << errorMessage(kind);
}

}  // namespace
}  // namespace qx::survey
