// The Analysis screen: the fields of the open database in a pick list, the
// command keys that make tables and crosstabs of the active cases, the
// marks for runs of several fields, the options menu and the markings
// files. The tables themselves are made by tables/.
#pragma once
#include <functional>

namespace qx::analysis_screen {

// Commands of the F1 menu that belong to the program around the screen.
struct AnalysisTools {
    std::function<void()> viewTextFile;  // "@View a text file"
    std::function<void()> statsMenu;     // "s@Tats..."
    std::function<void()> slideShow;     // "s@Lideshow"
};

// From the Data menu: "Not enough data" without a field or an active case;
// otherwise a new start (no marks, no crosstab field, everything counted
// again) and the screen until the user leaves it.
void openAnalysis(const AnalysisTools& tools = {});

// The options menu (key G): three pages of switches and the numbers they
// ask for, the tallies counted again where a switch changes the counting.
void editAnalysisOptions();

// F1 menu "save markings": the set's name, then the file (the database's
// base name with ".MAR" by default); the set is appended. Nothing when no
// field is marked or the user leaves a prompt with Esc.
void saveMarkingsPrompt();
// F1 menu "load markings": a ".MAR" file, then the sets it holds to choose
// from; the fields they name are marked after those marked already.
void loadMarkingsPrompt();

}  // namespace qx::analysis_screen
