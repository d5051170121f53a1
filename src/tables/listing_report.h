// Listings of the comment and date fields of a run, which are not counted
// by codes: each answer as it is, or the words of the answers with their
// counts; with a coded crosstab field, once for each of its codes.
#pragma once
#include <vector>

#include "analysis/listing_text.h"
#include "tables/table_output.h"
#include "tables/table_run.h"

namespace qx::tables {

// The fields of the run that are listed, in run order: a single comment or
// date field; the marked fields of a table of comment or date fields; the
// comment and date fields among the marked ones of a display or print run.
std::vector<int> listedFields(const TableRun& run);

// The mode for the comment fields among `listed`, asked once for the run
// in the choice box "List Character field"; dates are always counted.
// False when the user leaves the choice with Esc.
bool chooseListingMode(const TableRun& run, const std::vector<int>& listed, analysis::ListingMode& mode);

// One pass of the run's listings: one listing of all the fields in a table
// of marked fields, one listing for each field otherwise. False once the
// output says stop or the cases could not be read.
bool listCharacterFields(const TableRun& run, const std::vector<int>& listed, int crosstabField,
                         analysis::ListingMode mode, TableOutput& out);

}  // namespace qx::tables
