#include "tables/table_stamps.h"

#include "analysis/analysis_workspace.h"
#include "ui/date_order.h"
#include "ui/dates.h"

namespace qx::tables {

namespace {

constexpr std::size_t MemoWidth = 65;
constexpr std::size_t MemoLinesAtMost = 4;

std::string trimmedRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

// One line of the memo broken after the last blank that leaves at most
// MemoWidth characters; a word longer than that is cut.
void wrapInto(std::string rest, std::vector<std::string>& out) {
    rest = trimmedRight(rest);
    while (rest.size() > MemoWidth) {
        std::size_t cut = rest.rfind(' ', MemoWidth);
        if (cut == std::string::npos || cut == 0) cut = MemoWidth;
        out.push_back(trimmedRight(rest.substr(0, cut)));
        rest.erase(0, cut);
        rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
    }
    out.push_back(rest);
}

}  // namespace

std::vector<std::string> memoLines(const std::string& memo) {
    std::vector<std::string> wrapped;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = memo.find('\n', from);
        wrapInto(memo.substr(from, end == std::string::npos ? std::string::npos : end - from), wrapped);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    if (wrapped.size() > MemoLinesAtMost) wrapped.resize(MemoLinesAtMost);
    std::vector<std::string> lines;
    for (const std::string& l : wrapped)
        if (!l.empty()) lines.push_back(l);
    return lines;
}

bool printTableStamps(const TableRun& run, TableOutput& out) {
    const analysis::AnalysisOptions& o = run.opt();
    if (o.dateStamp) {
        const std::string line = run.handle->fileName + "  " + ui::today(ui::usaDates()).display + "  " +
                                 ui::timeNow().display;
        if (!out.line("") || !out.line(line)) return false;
    }
    const std::string& memo = analysis::analysisWorkspace().memoText;
    if (o.memoStamp && !memo.empty()) {
        if (!out.line("") || !out.lines(memoLines(memo))) return false;
    }
    return true;
}

}  // namespace qx::tables
