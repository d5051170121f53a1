// The Utilities menu's commands that move cases to and from other
// programs' files: ASCII and WK1 import and export.
#pragma once
#include <string>

#include "exchange/case_export.h"

namespace qx::exchange {

// "import from ASCII file": appends the lines of a text file to a database
// picked in `dataDir`.
void importAscii(const std::string& dataDir);
// "import from WK1 file": appends the rows of a worksheet to a database
// picked in `dataDir`; the workspace is closed afterwards.
void importWk1(const std::string& dataDir);
// "export to ..." for the open database with its cases loaded.
void exportCases(ExportFormat format);

}  // namespace qx::exchange
