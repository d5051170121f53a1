// The Utilities commands that copy cases into another database file:
// Append data, Mask copy, Query copy, Transfer data and create query
// database. Database names are chosen in the data directory.
#pragma once
#include <string>

namespace qx::transfer {

enum class TransferMode {
    Append = 1,         // identical layouts
    MaskCopy = 2,       // only the fields the user highlights
    QueryCopy = 3,      // the open database's active cases and marked fields
    Transfer = 4,       // fields matched by name
    QueryCopyInto = 5,  // a query copy into a database just created, named by the caller
};

// destinationName is used by QueryCopyInto only.
void transferCases(TransferMode mode, const std::string& dataDir, const std::string& destinationName = "");

// Creates a database of the open survey's questions whose fields are
// marked in the open database, then offers to query-copy into it.
void createQueryDatabase(const std::string& dataDir);

}  // namespace qx::transfer
