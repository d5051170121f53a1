// Markings files (".MAR"): named sets of marked fields, appended one after
// the other as CR LF text. A set is an empty line, ".MARKINGS <name>", and
// the marked fields' names in marking order, each after one space, on
// lines cut once they pass 70 characters; the last line holds the rest
// (empty when nothing is left). On reading, a line whose first word is
// ".MARKINGS" in any case starts a set; every other line belongs to the
// set above it.
#pragma once
#include <string>
#include <vector>

#include "analysis/analysis_workspace.h"

namespace qx::analysis {

inline constexpr char MarkingsExtension[] = ".MAR";
inline constexpr char MarkingsMask[] = "*.MAR";
inline constexpr char DefaultMarkingSetName[] = "Mark1";
inline constexpr std::size_t MaxMarkingSetName = 30;

enum class MarkingsResult {
    Done,
    NothingMarked,  // a save with no field marked writes nothing
    CannotRead,     // the file could not be read (ioCode says why)
    NoSets,         // the file holds no ".MARKINGS" line
    CannotWrite,    // the save failed (ioCode says why); the file is as it was
};

struct MarkingsOutcome {
    MarkingsResult result = MarkingsResult::Done;
    int ioCode = 0;        // the DOS result code of a failed read or write
    int newlyMarked = 0;   // fields a load marked
    int unknownNames = 0;  // names a load found in no field of the list
};

// A set as the pick list offers it.
struct MarkingSetHeader {
    std::string name;  // the rest of the header line, up to 12 characters
    int line = 0;      // of its header, from 1
};

// The file a database's markings go to by default: its base name with ".MAR".
std::string defaultMarkingsFile(const db::DatabaseHandle& handle);

// The text one set appends: the name cut to 30 characters.
std::string markingSetText(const std::string& setName, const std::vector<std::string>& names);

// Appends the marked fields of the workspace, in marking order, as one set.
// The file is written whole beside the old one and then takes its place, so
// a failed save leaves the old file as it was and no partial file.
MarkingsOutcome saveMarkings(const std::string& fileName, const std::string& setName, const AnalysisWorkspace& ws);

// The sets of a file, in file order.
MarkingsOutcome readMarkingSets(const std::string& fileName, std::vector<MarkingSetHeader>& sets);

// Marks the fields the chosen sets name (by their header lines) that are
// not yet marked, appending them to the marking order; marks present
// stay. A name that matches no entry of the field list is skipped.
MarkingsOutcome loadMarkings(const std::string& fileName, const std::vector<int>& chosenHeaderLines,
                             AnalysisWorkspace& ws);

}  // namespace qx::analysis
