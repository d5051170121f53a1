// The lines printed after every table: the date stamp and the memo, as
// "Date stamp" and "Memo stamp" ask.
#pragma once
#include <string>
#include <vector>

#include "analysis/analysis_options.h"

namespace qx::analysis {

struct TableStamp {
    std::string databaseFileName;
    std::string date, time;  // already written out as dates and times are shown
    std::string memo;        // the memo typed in for the stamps
};

// With "Date stamp": an empty line, then the database file name, the date
// and the time, two blanks apart. With "Memo stamp" and a memo: an empty
// line, then the memo's words in lines of at most 65 characters, at most
// four of them, empty ones left out.
std::vector<std::string> tableStampLines(const AnalysisOptions& options, const TableStamp& stamp);

}  // namespace qx::analysis
