// The rows a table shows and their order, on tallies with given counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/field_tally.h"
#include "analysis/row_order.h"
#include "survey/survey_model.h"

namespace qx::analysis {
namespace {

// One table entry per expectation. The test builds a tally from type and labels, overwrites its
// counts and compares the category numbers shown, which start at 1. A choice field has one count
// per code, then not filled, then miscoded, so three labels need five counts.
struct RowCase {
    const char* name;
    int type;
    std::vector<std::string> labels;     // the codes' labels (choice fields)
    std::vector<std::uint32_t> counts;   // categories 1..K
    RowOptions options;
    std::vector<int> shown;
};

// Hour h sits at index h and so is category h + 1: hour 9 shows as row 10. Indexes 24 and 25 are
// the not filled and miscoded categories.
std::vector<std::uint32_t> hourCounts(std::initializer_list<std::pair<int, std::uint32_t>> set) {
    std::vector<std::uint32_t> c(26, 0);
    for (auto [h, n] : set) c[static_cast<std::size_t>(h)] = n;
    return c;
}

const RowOptions Plain{};
const RowOptions Sorted{true, true};
const RowOptions NoZeros{false, false};

// Ties show that sorting swaps entries: 1 1 2 exchanges the first and third and gives 3, 2, 1,
// where a stable sort would give 3, 1, 2. "O_t h_ER" still counts as Other, and the not filled row
// stays behind the codes despite its count of 4.
const RowCase Cases[] = {
    {"code order", survey::MultipleChoice, {"A", "B", "C"}, {3, 0, 5, 0, 0}, Plain, {1, 2, 3}},
    {"zero totals off", survey::MultipleChoice, {"A", "B", "C"}, {3, 0, 5, 0, 0}, NoZeros, {1, 3}},
    {"not filled and miscode only when counted", survey::MultipleChoice, {"A", "B"}, {1, 1, 0, 2}, Plain, {1, 2, 4}},
    {"sorted 3 5 5", survey::MultipleChoice, {"A", "B", "C"}, {3, 5, 5, 0, 0}, Sorted, {2, 3, 1}},
    {"sorted 1 1 2", survey::MultipleChoice, {"A", "B", "C"}, {1, 1, 2, 0, 0}, Sorted, {3, 2, 1}},
    {"a last Other keeps its place", survey::MultipleChoice, {"A", "B", "O_t h_ER"}, {1, 2, 9, 4, 0}, Sorted, {2, 1, 3, 4}},
    {"an Other not last is sorted", survey::MultipleChoice, {"Other", "B"}, {1, 2, 0, 0}, Sorted, {2, 1}},
    {"time between the first and last hour", survey::TimeQuestion, {}, hourCounts({{9, 2}, {14, 1}}), Plain,
     {10, 11, 12, 13, 14, 15}},
    {"time without zero totals", survey::TimeQuestion, {}, hourCounts({{9, 2}, {14, 1}}), NoZeros, {10, 15}},
    {"a number field shows no rows", survey::NumberQuestion, {}, {7, 0, 0}, Plain, {}},
};

TEST(RowOrder, ShownCategoriesInOrder) {
    for (const RowCase& c : Cases) {
        SCOPED_TRACE(c.name);
        std::vector<CodeDef> codes;
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            codes.push_back({static_cast<int>(i) + 1, std::string(1, static_cast<char>('A' + i)), c.labels[i]});
        FieldTally t;
        ASSERT_TRUE(makeFieldTally(c.type, 2, c.type == survey::TimeQuestion ? 6 : 1, codes, t));
        // Guards the indexing below; a wrong length in the table ends the whole test here.
        ASSERT_EQ(t.categories.size(), c.counts.size());
        for (std::size_t i = 0; i < c.counts.size(); ++i) t.categories[i].count = c.counts[i];
        EXPECT_EQ(shownCategories(t, c.options), c.shown);
    }
}

}  // namespace
}  // namespace qx::analysis
