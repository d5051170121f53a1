// `quorix --export OUT SURVEY [DATABASE] [--query FILE]`: the database's
// active cases written, labelled from the survey, as a statistics file,
// without the screen.
#pragma once
#include <string>

namespace qx::exporter {

struct ExportRequest {
    std::string out;       // the file to write; its extension names the format
    std::string survey;
    std::string database;  // empty: the survey's name with ".DAT"
    std::string query;     // a query file whose first block selects the cases; empty for none
    bool progress = false; // show a progress bar on standard error
};

// Writes OUT (and OUT.labels.csv where the format keeps no value labels)
// or nothing. `err` gets the messages and the summary line, as the
// program's text; the exit status is 0 when OUT was written, 1 otherwise.
int runExport(const ExportRequest& request, std::string& err);

}  // namespace qx::exporter
