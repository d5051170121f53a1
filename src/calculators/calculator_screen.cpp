// The loop of every calculator screen: work out, show, let the user edit
// one input item, again until Quit or Esc.
#include "calculators/calculator_screen.h"

#include "calculators/calculator_help.h"
#include "calculators/calculator_items.h"
#include "calculators/calculator_state.h"
#include "calculators/item_editing.h"
#include "devices/output_channel.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace qx::calculators {

namespace {

// Columns count from 1 and the last is 80, so a panel starting at 32 is 49 wide.
constexpr int ResultsCol = 32, ResultsRow = 3, ResultsWidth = 80 - ResultsCol + 1;
constexpr int TextCol = 5, ConclusionRow = 15, NoteRow = 19, IntervalRow = 20;
constexpr int TitleCol = 35, TitleRow = 10;

void writeLines(int col, int row, int width, std::uint8_t colour, const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        // Row 23 is the last one used for text; further lines are dropped. The interval, which
        // starts at row 20, can thus show four lines.
        if (row > 23) break;
        ui::writeAt(col, row++, width, colour, l);
    }
}

void drawPage(const CalculatorPage& page) {
    // Cleared first because the new page may have fewer lines than the last one, whose remains
    // would otherwise stay visible.
    ui::clearWorkArea();
    const std::uint8_t screen = ui::color(ui::Role::Screen);
    if (!page.title.empty()) ui::writeText(TitleCol, TitleRow, screen, page.title);
    writeLines(ResultsCol, ResultsRow, ResultsWidth, ui::color(ui::Role::Input), page.results);
    writeLines(TextCol, ConclusionRow, 80 - TextCol + 1, screen, page.conclusion);
    writeLines(TextCol, NoteRow, 80 - TextCol + 1, screen, page.note);
    writeLines(TextCol, IntervalRow, 80 - TextCol + 1, screen, page.interval);
}

// The input menu's text of an item. The tables' item 10 is the T-table's
// degrees of freedom, an empty line in the Normal table.
std::string inputLabel(int kind, int item) {
    // Item 10 sits in the menus of both tables, so their positions agree; the T-table lends it the
    // name of item 17.
    if (item == FreedomShownItem) return kind == TTable ? itemName(FreedomItem) : std::string();
    return itemName(item);
}

// The file a screen's prints go to: asked about once, then used again.
struct PrintTarget {
    // Belongs to one run of a calculator screen: the name and the confirmation last until that
    // screen closes, and the next one starts from this default.
    std::string name = "test.TXT";
    bool confirmed = false;
};

// The page as it stands, to the destination the user chooses.
void printPage(const CalculatorPage& page, PrintTarget& target) {
    if (!devices::chooseOutput(0, ".TXT", target.name, target.confirmed)) return;
    ui::showNotice("Printing");
    auto send = [](const std::vector<std::string>& lines) {
        for (const std::string& l : lines) devices::sendLine(0, 0, l);
    };
    if (!page.title.empty()) send({page.title, ""});
    send(page.results);
    // A blank line parts the results from the sentences, but only when there is a conclusion or an
    // interval to follow.
    if (!page.conclusion.empty() || !page.interval.empty()) devices::sendLine(0, 0, "");
    send(page.conclusion);
    send(page.note);
    send(page.interval);
    // Reached only after chooseOutput succeeded; a refused choice returns before anything is sent.
    devices::closeOutput();
}

}  // namespace

void runCalculator(int kind) {
    ui::ScreenSnapshot saved;
    ui::saveScreen(saved);
    // All screens share one state, so each opening starts from the defaults of its kind. This has
    // to come before the first calculatorPage, which computes on that state.
    resetCalculatorState(kind);
    const CalculatorLayout& layout = calculatorLayout(kind);
    PrintTarget printTarget;
    int current = 1;
    for (;;) {
        // Computed again on every pass, so an edited input shows its effect at once and a print
        // sends the figures on screen.
        CalculatorPage page = calculatorPage(kind);
        if (!page.message.empty()) ui::messageBox(page.message);
        for (const std::string& code : page.badCodes) ui::messageBox("\aBad code", code);
        drawPage(page);
        std::vector<std::string> labels;
        std::vector<int> topics;
        for (int item : layout.inputs) {
            labels.push_back(inputLabel(kind, item));
            topics.push_back(itemHelpTopic(kind, item));
        }
        ui::buildMenu(labels);
        ui::setHelpTopics(topics);
        int choice = ui::pullDownMenu(2, 2, current, ui::ChooseOne, false);
        if (choice < 1) break;
        current = choice;
        // The menu counts from 1 and the list from 0; choices below 1 have already left the loop.
        const int item = layout.inputs[static_cast<std::size_t>(choice - 1)];
        if (item == QuitItem) break;
        if (item == PrintItem)
            printPage(page, printTarget);
        else
            editItem(kind, item);
    }
    // Runs after either way out of the loop, so Esc keeps the correlation as Quit does, and
    // resetCalculatorState puts it back at the next opening. The last calculatorPage has already
    // turned an r of 1 into 0.99, so that is the value kept.
    if (kind == Correlation) {
        const CalculatorState& s = calculatorState();
        keepCorrelation(s.correlation[GroupA], s.sampleSize[GroupA], s.names[NameX], s.names[NameY]);
    }
    ui::restoreScreen(saved);
}

void runSampleSizeCalculator() { runCalculator(SampleSize); }

}  // namespace qx::calculators
