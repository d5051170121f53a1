/*
 * Gives three analysis screen commands empty bodies, so calls have no effect.
 */
#include "analysis_screen/analysis_screen.h"

namespace qx::analysis_screen {

void editAnalysisOptions() {}
void saveMarkingsPrompt() {}
void loadMarkingsPrompt() {}

}  // namespace qx::analysis_screen
