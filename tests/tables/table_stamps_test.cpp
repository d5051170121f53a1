// The memo under each table: word-wrapped to 65 characters, four lines at
// most, empty lines left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/table_stamps.h"

namespace qx::tables {
namespace {

using Lines = std::vector<std::string>;

TEST(MemoLines, WrappedAtBlanksToFourLinesWithoutEmptyOnes) {
    const std::string sixty(60, 'a');
    const struct {
        std::string memo;
        Lines lines;
    } cases[] = {
        {"Summer survey", {"Summer survey"}},
        // 60 + 1 + 10 characters: the second word goes to a line of its own.
        {sixty + " bbbbbbbbbb", {sixty, "bbbbbbbbbb"}},
        // A word longer than the line is cut at 65.
        {std::string(70, 'c'), {std::string(65, 'c'), "ccccc"}},
        // The lines of the box each wrapped; an empty one is not printed.
        {"first\n\nthird", {"first", "third"}},
        // Only the first four lines, counted before the empty ones go.
        {"one\ntwo\n\nfour\nfive", {"one", "two", "four"}},
        {"   ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(memoLines(c.memo), c.lines) << c.memo;
}

}  // namespace
}  // namespace qx::tables
