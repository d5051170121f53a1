// `quorix --export OUT SURVEY [DATABASE] [--query FILE]`: the database's
// active cases written, labelled from the survey, as a statistics file,
// without the screen.
#pragma once
#include <cstdint>
#include <string>

namespace qx::exporter {

struct ExportRequest {
    std::string out;       // the file to write; its extension names the format
    std::string survey;
    std::string database;  // empty: the survey's name with ".DAT"
    std::string query;     // a query file whose first block selects the cases; empty for none
    bool progress = false; // show a progress bar on standard error
    // How the work is shared out; the file is the same whatever they are.
    unsigned threads = 0;            // 0: as many as help here; 1: one writer for the whole file
    std::uint32_t casesPerRun = 0;   // 0: about 256 KB of records at a time
    std::int64_t created = 0;        // when the file says it was made, seconds after 1970; 0: now
};

// Writes OUT (and OUT.labels.csv where the format keeps no value labels)
// or nothing. `err` gets the messages and the summary line, as the
// program's text; the exit status is 0 when OUT was written, 1 otherwise.
int runExport(const ExportRequest& request, std::string& err);

}  // namespace qx::exporter
