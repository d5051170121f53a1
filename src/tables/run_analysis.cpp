#include "tables/run_analysis.h"

namespace qx::tables {

void runAnalysis(analysis::RunKind, int) {}

}  // namespace qx::tables
