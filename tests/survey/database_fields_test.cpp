// The fields a database made from a survey gets, and the surveys that
// cannot make one.
#include "survey/database_fields.h"

#include <gtest/gtest.h>

#include "survey_test_util.h"

namespace qx::survey {
namespace {

using testing::compileText;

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
    };
    for (const Case& c : cases) {
        std::vector<FieldProblem> problems;
        std::vector<DatabaseField> fields = databaseFields(compileText(c.text).model, &problems);
        std::vector<std::string> got, gotProblems;
        for (const DatabaseField& f : fields) got.push_back(f.name + " " + f.type + " " + std::to_string(f.width));
        for (const FieldProblem& p : problems)
            gotProblems.push_back(std::to_string(p.line) + " " + fieldProblemMessage(p.kind) + " " + p.name);
        EXPECT_EQ(got, c.fields) << c.what;
        EXPECT_EQ(gotProblems, c.problems) << c.what;
    }
}

TEST(DatabaseFields, FieldsPointAtTheirQuestions) {
    SurveyModel m = compileText("Q1 x\n1=a\n&text\nQ2 (N 3) y\n").model;
    std::vector<DatabaseField> fields = databaseFields(m);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].item, 0u);
    EXPECT_EQ(fields[1].item, 3u);
}

}  // namespace
}  // namespace qx::survey
