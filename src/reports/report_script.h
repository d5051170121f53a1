// A report script (".REP") read into its heading lines and columns; its
// dot-commands set the report options as they are read.
#pragma once
#include <string>
#include <vector>

#include "db/database_handle.h"
#include "reports/field_columns.h"

namespace qx::reports {

struct ReportScript {
    std::vector<std::string> headings;  // as written; "@" words are filled in when printed
    std::vector<ReportColumn> columns;
};

// Reads the lines of a script. False when the report is not to run: an
// unsupported command or an unknown field (each with its message), no
// field list ("Not enough fieldnames").
bool readReportLines(const db::DatabaseHandle& handle, const std::vector<std::string>& lines, ReportScript& script);

// The lines of a text file, each cut to 255 characters; false (the error
// reported) when it cannot be read.
bool readScriptFile(const std::string& name, std::vector<std::string>& lines);

}  // namespace qx::reports
