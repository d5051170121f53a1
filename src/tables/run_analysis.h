// Making the tables of a run: one field, or the marked fields, as
// frequency tables, statistics blocks, number summaries or crosstabs of
// the active cases, into the report viewer or an output channel.
#pragma once

#include "analysis/analysis_workspace.h"

namespace qx::tables {

// The run of `kind` on field `field` (from 1; 0 for the runs of marked
// fields) as the workspace and the analysis options stand.
void runAnalysis(analysis::RunKind kind, int field);

}  // namespace qx::tables
