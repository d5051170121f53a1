// The item texts and help topics of the main menu's pull-downs.
#pragma once
#include <string>
#include <vector>

namespace qx::app {

struct PullDownTable {
    std::vector<std::string> items;
    std::vector<int> topics;
};

enum MenuTitle { SurveyMenu = 1, DataMenu, GraphMenu, ToolsMenu, UtilitiesMenu, ExitMenu, HelpMenu, DemoMenu };

inline constexpr const char* BarTitles[8] = {"Survey", "Data", "Graph", "Tools", "Utilities", "Exit", "Help", "Demo"};

const PullDownTable& surveyTable();
const PullDownTable& dataTable();
const PullDownTable& graphTable();
const PullDownTable& toolsTable();
const PullDownTable& utilitiesTable();
const PullDownTable& exitTable();
// The Help menu, with "readme.doc" only when the readme file is present.
PullDownTable helpTable(bool readmePresent);
const PullDownTable& demoTable();

}  // namespace qx::app
