// The dot-commands report scripts and mailmerge templates share: SORT,
// LINESPERPAGE, MANUALFEED and CHECK set the report options; the commands
// of a bigger document program are refused with their message.
#pragma once
#include <string>

#include "db/database_handle.h"

namespace qx::reports {

enum class CommandResult {
    Done,         // carried out (or an unknown word, which is ignored)
    Unsupported,  // the three-line message was shown
};

// `line` is the whole command line, its "." first. Unknown fields of SORT
// and CHECK are reported ("Fieldname not found") and left out.
CommandResult runReportCommand(const db::DatabaseHandle& handle, const std::string& line);

// The first word after the ".", upper-cased, and the rest of the line.
struct CommandWords {
    std::string command;
    std::string arguments;
};
CommandWords commandWords(const std::string& line);

}  // namespace qx::reports
