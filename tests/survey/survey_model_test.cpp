// What the compiler builds: the items of each snippet, the options of the
// control commands, flags, header lines, ranges and labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "survey_test_util.h"

namespace qx::survey {
namespace {

using testing::compileText;
using testing::describeAll;

// Codes carry their question's type and a width of 0. The type is settled only after the codes are
// read: a comment question is 31 alone but 1 once codes follow, and a number question goes from 21
// to 22. Header lines have 10 added to their kind, so a text line of kind 5 becomes 15. A type
// without its closing bracket swallows 20 characters, which leaves just "today" as the text, and
// the width falls back to 8.
TEST(SurveyModel, EachSnippetGivesItsItems) {
    struct Case {
        const char* what;
        std::string text;
        // The whole list is compared, so an item too many fails as well as one missing. An error
        // expected in a snippet shows here by what is dropped: after an unterminated skip, code 1
        // is absent and code 2 is kept.
        std::vector<std::string> items;  // kind|name|type|width|text|skip
    } cases[] = {
        {"one comment question", "Q1 (C 10) Name", {"0|Q1|31|10|Name|"}},
        {"multiple choice takes the longest code", "SEX Sex\nM = Male\nF = Female\nDK=\n",
         {"0|SEX|1|2|Sex|", "2|M|1|0|Male|", "2|F|1|0|Female|", "2|DK|1|0|DK|"}},
        {"number codes make the width at least 2", "Q How many\n1=One\n2=Two\n",
         {"0|Q|1|2|How many|", "2|1|1|0|One|", "2|2|1|0|Two|"}},
        {"a comment question with codes keeps its width", "C (C 10) Comment\nA=a\nBBBBBBBBBBBBBBB=b\n",
         {"0|C|1|10|Comment|", "2|A|1|0|a|", "2|BBBBBBBBBBBBBBB|1|0|b|"}},
        {"a number question with codes has ranges", "AGE (N 3) How old are you?\n18 99 = Age in years\n",
         {"0|AGE|22|3|How old are you?|", "2|18 99|22|0|Age in years|"}},
        {"all that apply counts its codes, also with (C n)", "Q+ (C 10) All\na=x\nB=y\n",
         {"0|Q|11|2|All|", "2|A|11|0|x|", "2|B|11|0|y|"}},
        {"(W n) fixes the width", "W (W 5) Score\n1=a\n", {"0|W|2|5|Score|", "2|1|2|0|a|"}},
        {"(W) follows the codes", "W (w) Score\n1=a\n100=b\n", {"0|W|2|3|Score|", "2|1|2|0|a|", "2|100|2|0|b|"}},
        {"(W n) over 240 is not fixed", "W (W 300) Score\n1=a\n", {"0|W|2|2|Score|", "2|1|2|0|a|"}},
        {"the other types and their widths",
         "D (D) d\nT (t) t\nM (M) m\nX (X) x\nN (N) n\nN0 (N 0) n\nC (L) c\nZ (Q 5) z\n1=a\n",
         {"0|D|41|8|d|", "0|T|51|6|t|", "0|M|81|10|m|", "0|X|91|1|x|", "0|N|21|8|n|", "0|N0|21|8|n|",
          "0|C|31|20|c|", "0|Z|1|2|z|", "2|1|1|0|a|"}},
        {"over-wide widths fall back", "Q1 (C 300) Comments\nN (N 21) n\n", {"0|Q1|31|20|Comments|", "0|N|21|8|n|"}},
        {"no blank before the type", "AGE(N3)Age\n", {"0|AGE|21|3|Age|"}},
        {"a type without \")\" takes 20 characters", "Q1 (N 3 How old are you today\n",
         {"0|Q1|21|8|today|"}},
        {"SKIP questions name their targets", "skip Go where?\n{Q5} = Fifth\nQ 6 = sixth\n",
         {"0|  |3|0|Go where?|", "2|Q5|3|0|Fifth|", "2|Q6|3|0|sixth|"}},
        {"SKIP ignores a type", "SKIP (N 3) Go\nQ5=x\n", {"0|  |3|0|Go|", "2|Q5|3|0|x|"}},
        {"a question skip anywhere in the text", "Q1 How {*Q5} old\n1=a\n",
         {"0|Q1|1|2|How old|*Q5", "2|1|1|0|a|"}},
        {"a response skip on its line", "Q1 x\n1 = Yes { Q5 } more\n", {"0|Q1|1|2|x|", "2|1|1|0|Yes|Q5"}},
        {"a response skip over two lines", "Q1 x\n1 = Yes {Q5\n  &Q6}\n", {"0|Q1|1|2|x|", "2|1|1|0|Yes|Q5 Q6"}},
        {"an unterminated skip drops its code line only", "Q1 x\n1 = Yes {Q5\n2 = No\n",
         {"0|Q1|1|2|x|", "2|2|1|0|No|"}},
        {"an empty response is the code", "Q1 x\nab =\n1 = {Q2}\n", {"0|Q1|1|2|x|", "2|AB|1|0|AB|", "2|1|1|0|1|Q2"}},
        {"codes are cut to 30 characters", "Q1 x\n" + std::string(29, 'c') + "=r\n",
         {"0|Q1|1|29|x|", "2|" + std::string(29, 'C') + "|1|0|r|"}},
        {"a line with \"=\" in its first 30 characters is a code line", "Q0 x\nQ1 What is 2+2=4?\n",
         {"0|Q0|1|14|x|", "2|Q1 WHAT IS 2+2|1|0|4?|"}},
        {"text lines", "Q1 x\n1=a\n&Free text\n&&Second kind\n!Name: {Q1}\n",
         {"0|Q1|1|2|x|", "2|1|1|0|a|", "5||1|0|Free text|", "6||1|0|Second kind|", "8||1|0|Name: {Q1}|"}},
        {"\"&\" text is cut to 78 characters", '&' + std::string(100, 't') + "\n",
         {"5||0|0|" + std::string(78, 't') + "|"}},
        {"header lines belong to the next question",
         "Q1 first\n1=a\n\n& Intro\n* note\n! Name {Q1}\nQ2 second\n2=b\n",
         {"0|Q1|1|2|first|", "2|1|1|0|a|", "15||1|0| Intro|", "18||1|0| Name {Q1}|", "0|Q2|1|2|second|",
          "2|2|1|0|b|"}},
        {"\"&\" lines before the first question stay free, \"!\" lines do not",
         "&top\n\n&still free\n\n!header\n&more\nQ1 (C 3) x\n",
         {"5||0|0|top|", "5||0|0|still free|", "18||31|0|header|", "15||31|0|more|", "0|Q1|31|3|x|"}},
        {"header lines at the end stay free text", "Q1 (C 2) x\n\n&after\n", {"0|Q1|31|2|x|", "5||31|0|after|"}},
        {"names are normalised", "abcdefghijklmn (C 5) long\n@^date (D) d\n", {"0|ABCDEFGHIJ|31|5|long|",
                                                                           "0|DATE|41|8|d|"}},
        {"comments, commands and empty lines make no items", "* c\n\n.TITLE t\n   \n", {}},
    };
    for (const Case& c : cases) {
        auto compiled = compileText(c.text);
        // Some of these snippets contain errors and still give a model; the errors themselves are
        // checked in compile_errors_test.cpp.
        EXPECT_EQ(compiled.result.outcome, CompileOutcome::Compiled) << c.what;
        EXPECT_EQ(describeAll(compiled.model), c.items) << c.what;
    }
}

// The items are six flagged questions at 0 to 5, the header at 6, M at 7 and its code at 8. The
// indexes in the checks depend on that order, so a line added to the text shifts them.
TEST(SurveyModel, FlagsMarksAndHeaderLinesFollowTheirQuestion) {
    auto c = compileText(
        "@CASE (N 5) Case\n^P (C 5) Protected\n<R1 (C 1) r\n>R2 (C 1) r\n?REQ (C 3) required\n"
        "\"V (C 3) verify {REQ}\n\n& head\nM- minus\n1=a\n");
    const auto& it = c.model.items;
    ASSERT_EQ(it.size(), 9u);
    // Both angle brackets give the same flag, hence the repeated entry.
    const int flags[] = {FlagAutomatic, FlagProtected, FlagRandom, FlagRandom, FlagRequired, FlagVerify};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(it[static_cast<std::size_t>(i)].flag, flags[i]) << i;
    // The name in braces on the verify question is kept in the skip, without the braces.
    EXPECT_EQ(it[5].skip, "REQ");
    // No command asks for this; the questions flagged as random are enough to set it. The last
    // check compiles a survey without such flags and must find it off.
    EXPECT_TRUE(c.model.options.randomOrder);
    EXPECT_EQ(it[6].kind, KindText + HeaderKind);
    // The header is read before its question, so the mark and the index of M have to be filled in
    // backwards once M is known.
    EXPECT_TRUE(it[6].minusMark);
    EXPECT_EQ(it[6].question, 7);
    EXPECT_EQ(it[7].name, "M");
    EXPECT_TRUE(it[7].minusMark);
    EXPECT_FALSE(it[0].minusMark);
    EXPECT_EQ(it[8].question, 7);
    // Ordinals of codes start at 1.
    EXPECT_EQ(it[8].ordinal, 1);
    EXPECT_EQ(compileText("Q1 (C 1) x\n").model.options.randomOrder, false);
}

// Margin and single screen act from their place in the text onwards and are stored with each
// question, so the position of the commands between the questions matters. The other commands set
// options for the whole survey, wherever they stand.
TEST(SurveyModel, ControlCommandsSetTheOptionsAndTheLayout) {
    auto c = compileText(
        ".FIELDS\n.NUMB\n.WORLD\n.HIDE\n.FIRST\n.NOTOTAL\n.AUTO\n.TITLE=My title\n.help my help .hlp\n"
        ".LOGO = Gone fishing\n.DELAY 2.6\n.MARGIN=20\nQ1 (C 3) x\n.SINGLE\nQ2 (C 3) y\n.sing\n.MARG 0\nQ3 (C 3) z\n"
        ".MARG 500\nQ4 (C 3) w\n.MARG x\nQ5 (C 3) v\n");
    const SurveyOptions& o = c.model.options;
    // The seven switches are checked as one, so a failure does not tell which of them is off.
    EXPECT_TRUE(o.fieldNamesHidden && o.checkNumbers && o.worldDates && o.hide && o.firstCaseFirst &&
                o.keyLineMenuOnly && o.restampOnEdit);
    EXPECT_EQ(o.title, "My title");
    // Blanks inside the file name are taken out, so "my help .hlp" becomes one name.
    EXPECT_EQ(o.helpFile, "myhelp.hlp");
    EXPECT_EQ(o.sleepText, "Gone fishing");
    // The delay is rounded to a whole number: 2.6 gives 3.
    EXPECT_EQ(o.sleepDelay, 3);
    const auto& it = c.model.items;
    ASSERT_EQ(it.size(), 5u);
    EXPECT_EQ(it[0].margin, 20);
    EXPECT_FALSE(it[0].singleScreen);
    // The command is a toggle: the first one turns single screen on for Q2, the second turns it
    // off again before Q3.
    EXPECT_TRUE(it[1].singleScreen);
    EXPECT_FALSE(it[2].singleScreen);
    EXPECT_EQ(it[2].margin, 1);   // kept on the form
    // A margin of 500 is pulled back to the largest allowed, 78, just as 0 was raised to 1.
    EXPECT_EQ(it[3].margin, 78);
    EXPECT_EQ(it[4].margin, 78);  // an unreadable number changes nothing

    // Compiled after the survey full of commands, so this also shows that no option is carried
    // from one compile to the next.
    SurveyOptions d = compileText("Q1 (C 3) x\n").model.options;
    EXPECT_FALSE(d.fieldNamesHidden || d.checkNumbers || d.worldDates || d.hide || d.firstCaseFirst ||
                 d.keyLineMenuOnly || d.restampOnEdit);
    EXPECT_EQ(d.sleepText, "Press any key");
    EXPECT_EQ(d.title, "");
    EXPECT_EQ(compileText("Q1 (C 3) x\n").model.items[0].margin, DefaultMargin);
    // 100 characters are given and 80 are kept.
    EXPECT_EQ(compileText(".TITLE " + std::string(100, 'x') + "\n").model.options.title.size(), 80u);
}

TEST(SurveyModel, RangesLabelsAndHelpTopics) {
    struct Range {
        std::string codes;
        // One pair of low and high for each code line, in order. A blank or a comma separates the
        // two numbers: "0,5" is 0 to 5. A single number sets the low end and leaves the high end
        // at its default, so "-3.5" is open upwards, and a code without a number keeps both
        // defaults.
        std::vector<std::pair<double, double>> ranges;
    } ranges[] = {
        {"18 99 = Age in years\n", {{18, 99}}},
        {"0 = None\n1 120 = Years\n", {{0, RangeHighDefault}, {1, 120}}},
        {"0,5 = few\n-3.5 = neg\nA = odd\n", {{0, 5}, {-3.5, RangeHighDefault}, {RangeLowDefault, RangeHighDefault}}},
    };
    for (const Range& r : ranges) {
        auto c = compileText("AGE (N 3) How old\n" + r.codes);
        // One more item than ranges, because the question comes first; the loop therefore reads at
        // i + 1. The check is fatal since a shorter list would be read past its end.
        ASSERT_EQ(c.model.items.size(), r.ranges.size() + 1) << r.codes;
        for (std::size_t i = 0; i < r.ranges.size(); ++i) {
            EXPECT_DOUBLE_EQ(c.model.items[i + 1].low, r.ranges[i].first) << r.codes;
            EXPECT_DOUBLE_EQ(c.model.items[i + 1].high, r.ranges[i].second) << r.codes;
        }
    }
    // An apostrophe followed by a number gives a help topic and is removed from the text. In "'x
    // quote" no number follows, so the topic is 0 and the apostrophe stays.
    auto c = compileText("Q1 '12 How are you\n1 = Strongly agree\n2 = '7 Fine_thanks\n3 = 'x quote\n4 = " +
                         std::string(70, 'w') + "\n");
    const auto& it = c.model.items;
    ASSERT_EQ(it.size(), 5u);
    EXPECT_EQ(it[0].helpTopic, 12);
    EXPECT_EQ(it[0].text, "How are you");
    // The short label ends at the first blank; an underscore does not end it, so Fine_thanks stays
    // whole.
    EXPECT_EQ(it[1].shortLabel(), "Strongly");
    EXPECT_EQ(it[2].helpTopic, 7);
    EXPECT_EQ(it[2].shortLabel(), "Fine_thanks");
    EXPECT_EQ(it[3].helpTopic, 0);
    EXPECT_EQ(it[3].text, "'x quote");
    // The response has 70 characters, but the label stops at 60.
    EXPECT_EQ(it[4].labelLength, 60);
    // The highest topic is taken over questions and responses together, here the larger of 12 and
    // 7.
    EXPECT_EQ(c.model.highestHelpTopic, 12);
}

// Names are normalised before they are compared, so {name} and {NAME} are one entry, the blanks
// around "other" go, and the marks of @Q1+ are dropped. Empty braces and the unclosed one on the
// last line add nothing.
TEST(SurveyModel, FieldTextNamesAreListedOnce) {
    auto c = compileText("!Hello {name} and { other }\n!{NAME}, {@Q1+} {}\n!open {end\n");
    EXPECT_EQ(c.model.referencedNames, (std::vector<std::string>{"NAME", "OTHER", "Q1"}));
    // Only the list is normalised; the text of the item keeps the names as they were typed.
    EXPECT_EQ(c.model.items[0].text, "Hello {name} and { other }");
}

}  // namespace
}  // namespace qx::survey
