// The fields a database made from a survey gets, and the surveys that
// cannot make one.
#include "survey/database_fields.h"

#include <gtest/gtest.h>

#include "survey_test_util.h"

namespace qx::survey {
namespace {

using testing::compileText;
using testing::numberedQuestions;

// "Q1 TYPE WIDTH" .. "Qn TYPE WIDTH".
std::vector<std::string> fieldList(int n, const std::string& typeAndWidth) {
    std::vector<std::string> out;
    // The form must match how the test writes out a field, blank for blank: fieldList(2, "C 1")
    // gives "Q1 C 1" and "Q2 C 1".
    for (int i = 1; i <= n; ++i) out.push_back('Q' + std::to_string(i) + " " + typeAndWidth);
    return out;
}

// The question A+ with n codes; past the first they repeat (each one an
// error the compile carries on through), and each takes a position.
std::string allThatApply(int n) {
    std::string s = "A+ all\n";
    // The width of such a question is its number of codes, so 240 lines give the widest field
    // allowed and 241 go one over. Keep n at 250 or below, since the compiler takes no more codes
    // than that and the width would stop following n.
    for (int i = 0; i < n; ++i) s += "A = a\n";
    return s;
}

// A question with a problem is left out and the ones after it are still tried, so fields and
// problems can both be filled. The record limit is worked out from the widths: 273 fields of 240
// take 65520 characters and fit in 65533, while one more makes 65760, so Q274 is refused. Compile
// errors are not looked at here; a question left without codes still has to give a field.
TEST(DatabaseFields, EachSurveyGivesItsFieldsAndProblems) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> fields;    // "NAME T WIDTH"
        std::vector<std::string> problems;  // "LINE message NAME"
    } cases[] = {
        {"the three kinds of field", "SEX Sex\nM=Male\nF=Female\nAGE (N 3) Age\nVISIT (D) Visit\n",
         {"SEX C 1", "AGE N 3", "VISIT D 8"}, {}},
        {"every type with a field",
         "T (T) time\nW (W 4) w\n1=a\nA+ all\nA=a\nB=b\nC=c\nN (N 5) n\n1 5=x\nCOM (C 12) c\nMC Which\n10=a\n",
         {"T C 6", "W C 4", "A C 3", "N N 5", "COM C 12", "MC C 2"}, {}},
        {"SKIP questions and markers make no field", "SKIP go\nQ1=x\nX (X) mark\nQ2 (C 2) y\n", {"Q2 C 2"}, {}},
        {"no field at all", "SKIP go\nQ1=x\nX (X) mark\n", {}, {"0 Not enough fieldnames "}},
        {"an empty survey", "", {}, {"0 Not enough fieldnames "}},
        {"names equal in their first ten characters", "ABCDEFGHIJK1 (C 5) a\nABCDEFGHIJK2 (C 5) b\n",
         {"ABCDEFGHIJ C 5"}, {"2 Duplicate fieldname not allowed ABCDEFGHIJ"}},
        {"the same name in another case", "q1 (C 5) a\nQ1 (N 2) b\n", {"Q1 C 5"},
         {"2 Duplicate fieldname not allowed Q1"}},
        {"a memo question", "NOTES (M) notes\nQ1 (C 1) x\n", {"Q1 C 1"}, {"1 Memo fields not allowed NOTES"}},
        {"a question left without codes still gets a width", "Q1 Colour\n", {"Q1 C 1"}, {}},
        {"a marker or memo question may not take a field's name", "M (C 1) m\nM (X) mark\nM (M) memo\n",
         {"M C 1"}, {"2 Duplicate fieldname not allowed M", "3 Duplicate fieldname not allowed M"}},
        {"a field may take a marker's name", "M (X) mark\nM (C 1) m\n", {"M C 1"}, {}},
        {"a byte-order mark before the first line is no part of the name", "\xEF\xBB\xBFQ1 (C 5) a\n",
         {"Q1 C 5"}, {}},
        {"names a database cannot carry",
         "A (C 1) ok\nQ.3 (C 1) a\n(C 1) b\nQ\xC3\xA9 (C 1) c\n" + std::string("Q\0Z (C 1) d\n", 12) +
             "\xEF\xBB\xBFQ6 (C 1) e\n",
         {"A C 1"},
         {"2 Not a valid database fieldname Q.3", "3 Not a valid database fieldname ",
          "4 Not a valid database fieldname Q\xC3\xA9", "5 Not a valid database fieldname " + std::string("Q\0Z", 3),
          "6 Not a valid database fieldname \xEF\xBB\xBFQ6"}},
        {"an all-that-apply question wider than 240", allThatApply(241) + "B (C 1) b\n", {"B C 1"},
         {"1 Max width allowed = 240 A"}},
        {"an all-that-apply question of 240", allThatApply(240), {"A C 240"}, {}},
        {"more fields than a header holds", numberedQuestions(2046, "(C 1)"), fieldList(2045, "C 1"), {"2046 Too many fields: a database holds at most 2045 Q2046"}},
        {"fields wider than a record holds", numberedQuestions(274, "(C 240)"), fieldList(273, "C 240"),
         {"274 Record too long: the fields may take 65533 characters at most Q274"}},
    };
    for (const Case& c : cases) {
        // A new list for each case, so problems of one survey cannot show up in the next. The
        // argument may be left out, as the test below does.
        std::vector<FieldProblem> problems;
        // The compiled model is a temporary that is gone after this statement, yet the fields and
        // problems are read further down, so neither may refer into it.
        std::vector<DatabaseField> fields = databaseFields(compileText(c.text).model, &problems);
        // Written out as strings, whole lists are compared at once, so order and number count as
        // well, and a failure prints something readable.
        std::vector<std::string> got, gotProblems;
        for (const DatabaseField& f : fields) got.push_back(f.name + " " + f.type + " " + std::to_string(f.width));
        for (const FieldProblem& p : problems)
            gotProblems.push_back(std::to_string(p.line) + " " + fieldProblemMessage(p.kind) + " " + p.name);
        EXPECT_EQ(got, c.fields) << c.what;
        EXPECT_EQ(gotProblems, c.problems) << c.what;
    }
}

// A field's item is an index into the model's items, not a line or a field number. The code and
// the text line take indexes 1 and 2, so the second field points at item 3.
TEST(DatabaseFields, FieldsPointAtTheirQuestions) {
    SurveyModel m = compileText("Q1 x\n1=a\n&text\nQ2 (N 3) y\n").model;
    std::vector<DatabaseField> fields = databaseFields(m);
    // Fatal on a wrong size, because the next lines index into the list.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].item, 0u);
    EXPECT_EQ(fields[1].item, 3u);
}

}  // namespace
}  // namespace qx::survey
