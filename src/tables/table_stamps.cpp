#include "tables/table_stamps.h"

#include "analysis/analysis_workspace.h"
#include "analysis/table_stamps_text.h"
#include "ui/date_order.h"
#include "ui/dates.h"
#include "ui/path_split.h"

namespace qx::tables {

bool printTableStamps(const TableRun& run, TableOutput& out) {
    analysis::TableStamp stamp;
    // The file's name without its directory, so that the stamp fits a line.
    stamp.databaseFileName = ui::withoutDirectory(run.handle->fileName);
    stamp.date = ui::today(ui::usaDates()).display;
    stamp.time = ui::timeNow().display;
    stamp.memo = analysis::analysisWorkspace().memoText;
    return out.lines(analysis::tableStampLines(run.opt(), stamp));
}

}  // namespace qx::tables
