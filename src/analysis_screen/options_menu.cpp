// The options menu of the Analysis screen: three pages of switches, each
// shown with its state, and the numbers some of them ask for. A switch
// that changes what is counted makes the tallies count again.
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/analysis_workspace.h"
#include "analysis_screen/analysis_help_topics.h"
#include "analysis_screen/analysis_screen.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/menus.h"
#include "ui/shell_hooks.h"

namespace qx::analysis_screen {

namespace {

using analysis::AnalysisOptions;

// One item of a page. An empty text is a separator; an item without a
// flag is a command (the number prompts, the page and quit items).
struct OptionItem {
    const char* text;
    bool AnalysisOptions::*flag = nullptr;
    bool recounts = false;  // switching it changes what the tallies count
};

constexpr char MoreItem[] = "More...";
constexpr char QuitItem[] = "@Quit";

constexpr int PageCount = 3;
constexpr int MenuColumn = 26, MenuRow = 2;
constexpr int PromptColumn = 8, PromptRow = 11;

// Every page opens with "More..." and a separator; the entries below
// follow them in menu order, and "@Quit" ends the page.
const std::vector<OptionItem>& pageItems(int page) {
    static const std::vector<OptionItem> pages[PageCount] = {
        {
            {"Sort responses:Sort responses by importance", &AnalysisOptions::sortResponses},
            {"Zero totals", &AnalysisOptions::zeroTotals},
            {"Cumulative %", &AnalysisOptions::cumulativePercent},
            {""},
            {"Not filled answers", &AnalysisOptions::notFilledAnswers, true},
            {"Miscoded answers", &AnalysisOptions::miscodedAnswers, true},
            {""},
            {"Double space:Double space output in tables", &AnalysisOptions::doubleSpace},
            {""},
            {"Outline graphs:Show outline only in graphs - no shade fill", &AnalysisOptions::outlineGraphs},
            {"EXCEL/LOTUS ouput:Comma Separated Value output for use in EXCEL/LOTUS", &AnalysisOptions::commaSeparated},
            {""},
            {"Date stamp:Show filename & date after each table", &AnalysisOptions::dateStamp},
            {"Memo stamp:Show typed in memo after each table", &AnalysisOptions::memoStamp},
            {"Decimals in %"},
            {"Decimals in stats"},
        },
        {
            {"Crosstab is column:Switch rows and columns in Crosstabs", &AnalysisOptions::crosstabIsColumn},
            {"Name in heading:Show fieldname as column heading", &AnalysisOptions::nameInHeading},
            {"Responses:Show responses in crosstabs", &AnalysisOptions::responses},
            {"Column %:Show Column % in Crosstabs", &AnalysisOptions::columnPercent},
            {"Row %:Show Row % in Crosstabs", &AnalysisOptions::rowPercent},
            {"% of total:Show cell as a % of total cases in Crosstabs", &AnalysisOptions::totalPercent},
            {"Expected:Show responses expected if Row and Col. are independent.", &AnalysisOptions::expected},
            {"Chisquare test:Show Chi2 for test of independence in Crosstabs", &AnalysisOptions::chiSquareTest},
            {"Analysis of Variance:Only if col is number and row is multiple choice",
             &AnalysisOptions::analysisOfVariance},
            {""},
            {"Case number in Comments:Show case number", &AnalysisOptions::caseNumberInComments},
            {""},
            {"Skewness & Kurtosis:For number fields under Table only", &AnalysisOptions::skewnessKurtosis, true},
            {"Exclude outliers:Recompute Average excluding extreme values (2-sigma)",
             &AnalysisOptions::excludeOutliers, true},
            {"Zero is Not Filled: Treat Zero as not filled", &AnalysisOptions::zeroIsNotFilled, true},
        },
        {
            {"Stats for (W):Show stats for weighted (W) fields", &AnalysisOptions::statsForWeighted},
            {"Column Labels: Print Column labels", &AnalysisOptions::columnLabels},
            {"Response name width: Use to line up cols in multiple crosstabs", &AnalysisOptions::responseNameWidth},
            {"print column doc", &AnalysisOptions::printColumnDoc},
            {"print row doc", &AnalysisOptions::printRowDoc},
            {"row total %", &AnalysisOptions::rowTotalPercent},
            {"col total %", &AnalysisOptions::colTotalPercent},
        },
    };
    return pages[page];
}

constexpr int FirstSwitchItem = 3;
constexpr int GeneralPage = 0, LayoutPage = 2;
constexpr int MemoStampItem = 16, PercentDecimalsItem = 17, StatsDecimalsItem = 18;
constexpr int NameWidthItem = 5;

// The label column asked for is kept within a string's length.
constexpr int LargestLabelWidth = 255;

constexpr int pageTopics[PageCount] = {GeneralOptionsTopic, CrosstabOptionsTopic, LayoutOptionsTopic};

// A switch shows its state after its text, the hint (after the first ":")
// kept for row 25.
std::string switchText(const std::string& text, bool on) {
    const std::string state = on ? " - ON" : " - OFF";
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return text + state;
    return text.substr(0, colon) + state + text.substr(colon);
}

int quitItem(int page) { return FirstSwitchItem + static_cast<int>(pageItems(page).size()); }

// The entry of a menu position; null for "More...", its separator and "@Quit".
const OptionItem* itemAt(int page, int item) {
    const std::vector<OptionItem>& items = pageItems(page);
    const int k = item - FirstSwitchItem;
    return k >= 0 && k < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(k)] : nullptr;
}

// The page with every switch's state; the chosen item, 0 to leave.
int choosePageItem(int page, int initial) {
    const AnalysisOptions& options = analysis::analysisOptions();
    std::vector<std::string> texts{MoreItem, ""};
    for (const OptionItem& item : pageItems(page))
        texts.push_back(item.flag ? switchText(item.text, options.*item.flag) : item.text);
    texts.push_back(QuitItem);
    ui::buildMenu(texts);
    ui::setHelpTopics(std::vector<int>(texts.size(), pageTopics[page]));
    // Left and Right close the menu without moving the main bar's title
    // from under the Analysis screen.
    ui::ShellHooks& hooks = ui::shellHooks();
    int* mainTitle = hooks.currentMenu;
    hooks.currentMenu = nullptr;
    const int chosen = ui::pullDownMenu(MenuColumn, MenuRow, initial, ui::ChooseOne, true);
    hooks.currentMenu = mainTitle;
    return chosen < 0 ? 0 : chosen;
}

void askMemo() {
    std::string memo = analysis::analysisWorkspace().memoText;
    if (ui::inputLine(memo, PromptColumn, PromptRow, 4, 65, true, "Title line"))
        analysis::analysisWorkspace().memoText = memo.substr(0, analysis::MaxMemoLength);
}

void askPercentDecimals() {
    int& decimals = analysis::analysisOptions().percentDecimals;
    const int answer = ui::choiceBox("@0", "@1", "@2", 3, decimals + 1, "Decimals in %", "");
    if (answer > 0) decimals = answer - 1;
}

// Rounded; a count of decimals the tables cannot show becomes 6.
void askStatsDecimals() {
    int& decimals = analysis::analysisOptions().statsDecimals;
    double value = decimals;
    ui::inputNumber(value, PromptColumn, PromptRow, true, "Decimals in stats");
    const double rounded = std::round(value);
    decimals = rounded >= 0 && rounded <= 8 ? static_cast<int>(rounded) : 6;
}

// Switched on, the width is asked (30 offered); below 1, or Esc, leaves
// the switch off. Off, there is no label column.
void labelWidthSwitched() {
    AnalysisOptions& options = analysis::analysisOptions();
    if (!options.responseNameWidth) {
        options.labelWidth = 0;
        return;
    }
    double width = 30;
    ui::inputNumber(width, PromptColumn, PromptRow, true, "Label width");
    const double whole = std::trunc(width);
    if (ui::editState().cancelled || !(whole >= 1)) {
        options.responseNameWidth = false;
        options.labelWidth = 0;
        return;
    }
    options.labelWidth = whole > LargestLabelWidth ? LargestLabelWidth : static_cast<int>(whole);
}

// Acts on a chosen item of a page other than the page and quit items.
void carryOut(int page, int item) {
    const OptionItem* entry = itemAt(page, item);
    if (!entry) return;
    AnalysisOptions& options = analysis::analysisOptions();
    if (entry->flag) {
        options.*entry->flag = !(options.*entry->flag);
        if (entry->recounts) analysis::analysisWorkspace().recountNeeded = true;
    }
    if (page == GeneralPage && item == MemoStampItem && options.memoStamp) askMemo();
    if (page == GeneralPage && item == PercentDecimalsItem) askPercentDecimals();
    if (page == GeneralPage && item == StatsDecimalsItem) askStatsDecimals();
    if (page == LayoutPage && item == NameWidthItem) labelWidthSwitched();
}

}  // namespace

void editAnalysisOptions() {
    int page = GeneralPage;
    int item = 1;
    for (;;) {
        item = choosePageItem(page, item);
        if (item < 1 || item == quitItem(page)) return;
        if (item == 1) {
            page = (page + 1) % PageCount;
            continue;
        }
        carryOut(page, item);
    }
}

}  // namespace qx::analysis_screen
