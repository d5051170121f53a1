/*
 * Builds the optional lines below a table, the date stamp before the memo, each led by its own
 * empty line; with neither wanted the result is empty.
 */
#include "analysis/table_stamps_text.h"

#include <algorithm>

#include "ui/text_utils.h"

namespace qx::analysis {

namespace {

constexpr int MemoWidth = 65;
constexpr std::size_t MemoLines = 4;

}  // namespace

std::vector<std::string> tableStampLines(const AnalysisOptions& options, const TableStamp& stamp) {
    std::vector<std::string> lines;
    if (options.dateStamp) {
        lines.emplace_back();
        lines.push_back(stamp.databaseFileName + "  " + stamp.date + "  " + stamp.time);
    }
    if (options.memoStamp && !stamp.memo.empty()) {
        lines.emplace_back();
        std::vector<std::string> memo = ui::wrapWords(stamp.memo, MemoWidth);
        // Cut before empty lines are dropped, so an empty one among the first four still uses up a
        // place.
        memo.resize(std::min(memo.size(), MemoLines));
        for (const std::string& line : memo)
            if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace qx::analysis
