// What the imports and the export ask alike: a file's name, the
// destination database, and the message of the end.
#pragma once
#include <cstdint>
#include <string>

#include "exchange/import_target.h"

namespace qx::exchange {

// An input line with `prompt` and `defaultName`; false when cancelled or empty.
bool askFileName(std::string& name, const std::string& prompt, const std::string& defaultName);

// Picks the destination database in dataDir (default: the open database's
// name), closes the open database and opens the destination with its
// tail checked ("Database damaged" with its name otherwise). False, with
// the reason shown, when it cannot be appended to.
bool openDestination(ImportTarget& target, const std::string& dataDir);

// "Cases transferred" with the count.
void showCasesTransferred(std::uint32_t count);

}  // namespace qx::exchange
