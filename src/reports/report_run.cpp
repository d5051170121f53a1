/*
 * Turns a report script into numbered case lines, in a viewer or on an output channel.
 * runReportScript resets the shared report options, reads the script, whose commands may set them
 * again, and hands printCases to printOrderedCases. That orders the cases, takes the date and time
 * once and passes both to the printer for each pass. The options must be settled before the
 * ordering starts, since the ordering and printCases both read them.
 */
#include "reports/report_run.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "db/case_store.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "reports/case_order.h"
#include "reports/line_words.h"
#include "reports/report_options.h"
#include "reports/report_script.h"
#include "tables/table_output.h"
#include "ui/date_order.h"
#include "ui/dialogs.h"
#include "ui/numbers.h"

namespace qx::reports {

namespace {

// Line counts start here on every page (the top margin of the old pages).
constexpr int FirstLineCount = 4;
constexpr int NumberWidth = 5;

// One pass over the ordered cases into `out`.
void printCases(db::DatabaseHandle& h, const ReportScript& script, const std::vector<std::uint32_t>& cases,
                const ui::DateTimeText& now, tables::TableOutput& out) {
    const ReportOptions& o = reportOptions();
    // A local copy, so that cutting it to the channel's last line leaves the report option alone.
    int linesPerPage = o.linesPerPage;
    if (out.toChannel()) linesPerPage = std::min(linesPerPage, devices::outputChannel().lastLine);
    int counter = FirstLineCount;
    long long printed = 0;
    for (std::uint32_t n : cases) {
        if (!db::readCase(h, n) || h.currentCase != n) {
            devices::reportIoError(platform::lastIoResult(), h.fileName);
            return;
        }
        // Headings wait for the next case, so a page that ends with the last case is not followed
        // by bare headings. With two headings and 60 lines per page the count goes from 4 to 6,
        // and 54 case lines fill the page.
        if (counter <= FirstLineCount)
            for (const std::string& heading : script.headings) {
                if (!out.line(substituteLineWords(heading, now, n))) return;
                ++counter;
            }
        const char* record = reinterpret_cast<const char*>(h.recordBuffer.data());
        const ColumnLine line = columnLine(script.columns, record, n, now);
        // A case without text takes neither a line nor a number, so the printed numbers have no
        // gaps.
        if (line.hasText) {
            ++counter;
            if (!out.line(ui::intText(++printed, NumberWidth) + line.text)) return;
        }
        if (linesPerPage > 0 && counter >= linesPerPage) {
            if (out.toChannel()) endOutputPage(o.manualFeed);
            counter = FirstLineCount;
        }
    }
}

}  // namespace

void endOutputPage(bool manualFeed) {
    devices::endPage();
    if (manualFeed) ui::messageBox("Change paper");
}

void printOrderedCases(int mode, const std::function<void()>& opened, const CasePrinter& print) {
    if (mode == PrintRun) {
        std::string name = DefaultOutputName;
        bool confirmed = false;
        if (!devices::chooseOutput(0, ".TXT", name, confirmed)) return;
        if (opened) opened();
    }
    std::vector<std::uint32_t> cases;
    if (!orderCasesForOutput(db::workspace().main, reportOptions(), cases)) {
        // In a print run the channel is already open by now and must not stay open when the
        // ordering fails.
        devices::closeOutput();
        return;
    }
    const ui::DateTimeText now = ui::todayAndNow(ui::usaDates());
    tables::runPasses(mode == PreviewRun, [&](tables::TableOutput& out) { print(cases, now, out); });
}

void runReportScript(const std::string& scriptName, int mode) {
    resetReportOptions();
    db::DatabaseHandle& h = db::workspace().main;
    std::vector<std::string> lines;
    ReportScript script;
    if (!readScriptFile(scriptName, lines) || !readReportLines(h, lines, script)) return;
    printOrderedCases(mode, nullptr, [&](const std::vector<std::uint32_t>& cases, const ui::DateTimeText& now,
                                         tables::TableOutput& out) { printCases(h, script, cases, now, out); });
}

}  // namespace qx::reports
