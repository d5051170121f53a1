/*
 * Holds the single set of options shared by script reading and printing; a reset takes the page
 * length from the output channel.
 */
#include "reports/report_options.h"

#include "devices/output_channel.h"

namespace qx::reports {

ReportOptions& reportOptions() {
    static ReportOptions options;
    return options;
}

void resetReportOptions() {
    reportOptions() = ReportOptions{};
    reportOptions().linesPerPage = devices::outputChannel().lastLine;
}

}  // namespace qx::reports
