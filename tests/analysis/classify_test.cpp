// How one field's answers fall into its categories, kind by kind, with the
// options that count blank and miscoded answers and that drop zeros.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/field_tally.h"
#include "analysis/tally_cases.h"
#include "survey/survey_model.h"

namespace qx::analysis {
namespace {

// One row of the table: a field's kind and codes, the answers given to it, and the tally expected
// from them.
struct ClassifyCase {
    const char* name;
    int type;
    int width;
    std::vector<CodeDef> codes;
    TallyOptions options;
    std::vector<std::string> answers;
    // The codes come first, then "Not filled" and "Miscode" as the last two, so two codes need
    // four counts.
    std::vector<std::uint32_t> counts;  // categories 1..K
    // Cases counted, which can be less than the counts added up when one answer holds several
    // codes.
    std::uint32_t n;
    double sum;  // number-like fields: the counted values added up
};

const TallyOptions Plain{};
const TallyOptions CountBoth{true, true, false};
// With this option a zero is treated like a blank, so it adds nothing to the count or the sum.
const TallyOptions ZeroNotFilled{false, false, true};

std::vector<CodeDef> sexCodes() { return {{1, "M", "Male"}, {2, "F", "Female"}}; }
// DE is a code of two letters: the answer "DEA " holds DE and A, while "D   " alone matches none.
std::vector<CodeDef> activityCodes() { return {{1, "A", "Angling"}, {2, "B", "Boating"}, {3, "C", "Cycling"}, {4, "DE", "Diving"}}; }
// X is a code that is no number, for the weighted rows below.
std::vector<CodeDef> scoreCodes() { return {{1, "1", "Low"}, {2, "2", "Medium"}, {3, "X", "Unsure"}}; }
// The last band has no upper end in its text; 1e36 stands in for it, so 150 still falls into
// "Older".
std::vector<CodeDef> ageBands() {
    return {{1, "0 17", "Young", 0, 17}, {2, "18 64", "Adult", 18, 64}, {3, "65", "Older", 65, 1e36}};
}

// Builds the 26 counts of a time field: hours 0 to 23 at their own index, then not filled and
// miscode. Hours not named stay 0.
std::vector<std::uint32_t> hours(std::initializer_list<std::pair<int, std::uint32_t>> set, std::uint32_t notFilled,
                                 std::uint32_t miscode) {
    std::vector<std::uint32_t> c(26, 0);
    for (auto [h, n] : set) c[static_cast<std::size_t>(h)] = n;
    c[24] = notFilled;
    c[25] = miscode;
    return c;
}

// The sums can be followed by hand. Plain numbers give 12 + 0 - 3.5 + 1000 = 1008.5, where the
// zero counts as a case and "abc" does not. Weighted with both options gives 1 + 2 + 2 + 0 + 7 + 0
// = 12 over six cases. Ranges counting miscoded give 10 + 30 + 70 - 1 = 109 over four cases: the
// -1 lies in no band but is added, and the blank stays out even with both options on. A gap in the
// codes keeps its category, so code 3 is counted third.
const ClassifyCase Cases[] = {
    {"choice", survey::MultipleChoice, 1, sexCodes(), Plain, {"M", "F", "F", " ", "X"}, {1, 2, 0, 0}, 3, 0},
    {"choice counting blank and miscoded", survey::MultipleChoice, 1, sexCodes(), CountBoth, {"M", "F", "F", " ", "X"},
     {1, 2, 1, 1}, 5, 0},
    // Codes and answers compare on their first ten characters.
    {"choice past ten characters", survey::MultipleChoice, 12, {{1, "ABCDEFGHIJKL", "Long"}, {2, "B", "Short"}}, Plain,
     {"ABCDEFGHIJXY", "B           ", "ABCDEFGHIZ  "}, {1, 1, 0, 0}, 2, 0},
    {"choice with a gap in the codes", survey::MultipleChoice, 1, {{1, "M", "Male"}, {3, "F", "Female"}}, CountBoth,
     {"M", "F", " "}, {1, 0, 1, 1, 0}, 3, 0},
    // Each code found adds 1; a case counts once; nothing without a code counts.
    {"all that apply", survey::AllThatApply, 4, activityCodes(), CountBoth, {"AB  ", "C   ", "    ", "XY  ", "DEA ", "D   "},
     {2, 1, 1, 1, 0, 0}, 3, 0},
    {"weighted", survey::WeightedScore, 1, scoreCodes(), Plain, {"1", "2", "2", " ", "7", "X"}, {1, 2, 0, 0, 0}, 3, 5},
    // A code that is no number counts as not filled; blanks and miscodes add 0 and their number.
    {"weighted counting blank and miscoded", survey::WeightedScore, 1, scoreCodes(), CountBoth,
     {"1", "2", "2", " ", "7", "X"}, {1, 2, 0, 2, 1}, 6, 12},
    {"number", survey::NumberQuestion, 6, {}, Plain, {"    12", "     0", "  -3.5", "abc   ", "      ", " 1,000"},
     {4, 0, 0}, 4, 1008.5},
    {"number without zeros", survey::NumberQuestion, 3, {}, ZeroNotFilled, {"  0", "  0", "  5"}, {1, 0, 0}, 1, 5},
    {"ranges", survey::NumberRanges, 3, ageBands(), Plain, {" 10", " 30", " 70", "150", "   ", "-1 "}, {1, 1, 2, 0, 0}, 4, 260},
    {"ranges counting miscoded", survey::NumberRanges, 3, ageBands(), CountBoth, {" 10", " 30", " 70", "-1 ", "   "},
     {1, 1, 1, 0, 1}, 4, 109},
    {"ranges without zeros", survey::NumberRanges, 3, ageBands(), ZeroNotFilled, {"  0", " 12"}, {1, 0, 0, 0, 0}, 1, 12},
    {"time by hour", survey::TimeQuestion, 6, {}, Plain, {"093000", "141500", "091000", "      ", "25XXXX"},
     hours({{9, 2}, {14, 1}}, 0, 0), 3, 0},
    {"time counting blank and miscoded", survey::TimeQuestion, 6, {}, CountBoth, {"093000", "      ", "25XXXX"},
     hours({{9, 1}}, 1, 1), 3, 0},
};

TEST(Classify, AnswersFallIntoTheirCategories) {
    for (const ClassifyCase& c : Cases) {
        SCOPED_TRACE(c.name);
        FieldTally t;
        ASSERT_TRUE(makeFieldTally(c.type, 2, c.width, c.codes, t));
        // The counter adds into t itself, so the categories, n and sums are read from t after the
        // last answer.
        TallyCounter counter(t, c.options);
        for (const std::string& a : c.answers) counter.count(a);
        std::vector<std::uint32_t> counts;
        for (const TallyCategory& cat : t.categories) counts.push_back(cat.count);
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(t.n, c.n);
        // Other kinds have no sum to compare; their rows hold a 0 that is not checked.
        if (isNumberLike(c.type)) {
            EXPECT_DOUBLE_EQ(t.sums.total(), c.sum);
        }
    }
}

TEST(Classify, CategoriesAreTheCodesThenNotFilledAndMiscode) {
    FieldTally t;
    ASSERT_TRUE(makeFieldTally(survey::MultipleChoice, 2, 1, {{1, "M", "Male"}, {2, "F", "Travel_agent_or_tour"}}, t));
    ASSERT_EQ(t.categoryCount(), 4);
    EXPECT_EQ(t.categories[0].label, "Male");
    EXPECT_EQ(t.categories[2].label, "Not filled");
    EXPECT_EQ(t.categories[2].codeText, " ");
    EXPECT_EQ(t.categories[3].label, "Miscode");
    // The longest label sets the width: "Travel_agent_or_tour" has 20 characters.
    EXPECT_EQ(t.labelWidth, 20);

    // The same t is used again and must be built anew: 24 hours and the two extra categories, with
    // nothing left of the four before.
    ASSERT_TRUE(makeFieldTally(survey::TimeQuestion, 2, 6, {}, t));
    ASSERT_EQ(t.categoryCount(), 26);
    EXPECT_EQ(t.categories[0].label, "00");
    EXPECT_EQ(t.categories[23].label, "23");
    // The hours take two characters, so "Not filled" is the longest label with 10.
    EXPECT_EQ(t.labelWidth, 10);

    // Comments and dates are listed, not tallied.
    EXPECT_FALSE(makeFieldTally(survey::CommentQuestion, 2, 10, {}, t));
    EXPECT_FALSE(makeFieldTally(survey::DateQuestion, 2, 8, {}, t));
}

}  // namespace
}  // namespace qx::analysis
