// What the Analysis screen works on while the program runs: the fields it
// offers, the marks on them in marking order, the crosstab field and the
// run being made. One instance, behind analysisWorkspace().
#pragma once
#include <string>
#include <vector>

#include "db/database_handle.h"

namespace qx::analysis {

enum class RunKind { Table = 1, Bar = 2, Pie = 3, TableOfMarked = 4, DisplayMarked = 5, PrintMarked = 6 };

// A run of marked fields holds at most this many.
inline constexpr std::size_t MaxRunFields = 250;
inline constexpr std::size_t MaxMemoLength = 255;
// A field list name: the field name and an all-that-apply field's "+".
inline constexpr std::size_t MaxPickNameLength = 12;

struct FieldPickEntry {
    bool marked = false;
    int fieldNumber = 0;  // from 1, into the database's fields
    // The k-th entry's slot holds the field number of the k-th marked
    // field, so the slots read from the first are the marking order.
    int orderSlot = 0;
    std::string name;
};

struct AnalysisWorkspace {
    std::vector<FieldPickEntry> fieldList;  // in database field order
    int markedCount = 0;
    int crosstabField = 0;                  // field number; 0 = none
    int currentField = 0;                   // under the cursor at the last command
    RunKind lastRunKind = RunKind::Table;
    int graphField = 0;                     // of the last graph run (Bar or Pie), for saving and printing it
    bool recountNeeded = true;
    RunKind runKind = RunKind::Table;
    int runKindGroup = 0;
    std::vector<int> runFields;             // in marking order; empty for one field
    std::string memoText;                   // lasts for the run of the program
};

// The one workspace of the program; the reset puts back a new one.
AnalysisWorkspace& analysisWorkspace();
void resetAnalysisWorkspace();

// The fields offered: those matched with a survey question, in database
// order, the integrity field left out.
std::vector<FieldPickEntry> analysisFieldList(const db::DatabaseHandle& handle);

// Entering the screen: the field list of the database, no marks and no
// crosstab field, the tallies to be counted again, Enter making a table.
void beginAnalysis(AnalysisWorkspace& ws, const db::DatabaseHandle& handle);

// The entry of a field number, or -1 when it is not offered.
int entryOfField(const AnalysisWorkspace& ws, int fieldNumber);
// The marked field numbers in marking order.
std::vector<int> markingOrder(const AnalysisWorkspace& ws);
// Marks an unmarked entry at the end of the order; false when it was
// marked already (or is out of the list).
bool markEntry(AnalysisWorkspace& ws, int entry);
// Marks an unmarked entry, or unmarks a marked one closing the gap in the order.
void toggleMark(AnalysisWorkspace& ws, int entry);
// No field marked.
void clearMarks(AnalysisWorkspace& ws);
// The field becomes the crosstab field, or stops being it when it is.
void toggleCrosstabField(AnalysisWorkspace& ws, int fieldNumber);

}  // namespace qx::analysis
