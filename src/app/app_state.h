// The state of the application shell: directories, the main menu, the exit
// flag and the default output names. One instance for the run. The open
// survey is the survey compiler's (survey/open_survey.h), the open database
// the database workspace's (db/workspace.h), the date order of the run
// ui/date_order.h's.
#pragma once
#include <string>

namespace qx::app {

struct AppState {
    std::string programDir;   // the executable's directory, with a trailing "/"
    std::string helpDir;      // where quorix.hlp, readme.doc and the demo file are, trailing "/"
    std::string dataDir;      // where surveys and databases are picked, trailing "/"
    std::string startDir;     // the directory the program was started in
    std::string helpFileName = "quorix.hlp";
    std::string demoFileName = "quorix.dem";
    int menuCount = 6;        // 7 with the help file, 8 with the demo file too
    bool helpAvailable = false;
    bool readmePresent = false;
    int currentMenu = 0;      // the open bar title, 1..menuCount; 0 before the command line
    bool exitRequested = false;
    std::string defaultTextFile = "test.TXT";
    std::string defaultSlideFile = "test.VCR";
    std::string defaultPsFile = "test.PS";
    std::string defaultHpglFile = "test.HPG";
    std::string defaultPlotFile = "test.PLT";
    std::string slideFileName = "Test.vcr";
    std::string productBanner = "QUORIX Survey System";
    std::string versionText = "  Ver 2.0";
    bool mousePresent = false;
    bool monochrome = false;
    int nextScreenSaver = 0;  // the Tools menu's savers alternate: 0 pies, 1 bars
};

AppState& appState();
void resetAppState();

}  // namespace qx::app
