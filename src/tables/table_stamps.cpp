#include "tables/table_stamps.h"

#include "analysis/analysis_workspace.h"
#include "ui/date_order.h"
#include "ui/dates.h"

namespace qx::tables {

bool printTableStamps(const TableRun& run, TableOutput& out) {
    const analysis::AnalysisOptions& o = run.opt();
    if (o.dateStamp) {
        const std::string line = run.handle->fileName + "  " + ui::today(ui::usaDates()).display + "  " +
                                 ui::timeNow().display;
        if (!out.line("") || !out.line(line)) return false;
    }
    const std::string& memo = analysis::analysisWorkspace().memoText;
    if (o.memoStamp && !memo.empty()) {
        if (!out.line("") || !out.line(memo.substr(0, 65))) return false;
    }
    return true;
}

}  // namespace qx::tables
