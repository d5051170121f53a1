#include "analysis_screen/analysis_screen.h"

namespace qx::analysis_screen {

void openAnalysis() {}

}  // namespace qx::analysis_screen
