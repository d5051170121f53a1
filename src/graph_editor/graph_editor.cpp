/*
 * Drives the plot-code editor as a loop around the text editor. A starting text is chosen, a
 * session opened, and the key codes that editKeys returns are acted on until the leave code. The
 * editor state's buffer is the shared text: the display, save and print keys compile its lines,
 * while F9 and F10 insert into it. A compiled graph is read back from the slide buffer, so
 * displaying a text replaces the graph held there.
 */
#include "graph_editor/graph_editor.h"

#include "devices/graph_setup.h"
#include "devices/output_channel.h"
#include "devices/printer_setup.h"
#include "graph_output/graph_output.h"
#include "editor/editor.h"
#include "graph_editor/graph_templates.h"
#include "graph_editor/keyword_codes.h"
#include "graphics/graphics.h"
#include "graphics_terminal/graphics_mode.h"
#include "plotcode/graph_builder.h"
#include "plotcode/plot_compiler.h"
#include "plotcode/plot_writer.h"
#include "slides/render_slide.h"
#include "slides/save_slide.h"
#include "slides/slide_state.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/file_prompts.h"
#include "ui/pick_list.h"

namespace qx::grapheditor {

namespace {

namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

constexpr char kNewGraphName[] = "noname.plt";
constexpr int kPrintMenuCol = 20, kPrintMenuRow = 3;
constexpr char kPlotExtension[] = ".PLT";

// The compile's messages as boxes; Esc on one abandons the compile.
class BoxSink final : public plotcode::PlotMessageSink {
public:
    plotcode::PlotAnswer report(const plotcode::PlotMessage& m) override {
        // The box leaves the key that closed it as the last key read, so the Esc test has to
        // follow before anything else reads a key.
        ui::messageBox(plotcode::messageLine(m), m.detail);
        return ui::isKey(Ascii::Esc) ? plotcode::PlotAnswer::Abandon : plotcode::PlotAnswer::Continue;
    }
};

// The text to edit, by mode; false (having said why) when there is none.
bool chooseText(GraphEditMode mode, const std::string& directory, int& loadMode, std::string& name,
                std::vector<std::string>& lines) {
    switch (mode) {
        case GraphEditMode::EditFile: {
            std::string picked;
            if (!ui::pickFile(picked, directory + "*.PLT", "DEMO1.PLT", "Filename", ui::PickOrType)) return false;
            // A typed name is used as it stands; a picked one is joined to the directory with no
            // separator added, so directory must already end in one, as the pattern above needs
            // too.
            name = ui::filePrompts().typedIn ? picked : directory + picked;
            loadMode = 2;
            return true;
        }
        case GraphEditMode::NewFile:
            name = kNewGraphName;
            loadMode = 1;
            return true;
        case GraphEditMode::CurrentGraph:
            // The text is taken from the slide buffer now, since a later display compiles over it;
            // the caller inserts the lines once a session is open.
            lines = plotcode::graphToPlotCode(plotcode::slideBuffer());
            if (lines.empty()) {
                ui::messageBox("No graph to edit");
                return false;
            }
            name = kNewGraphName;
            loadMode = 1;
            return true;
    }
    return false;
}

}  // namespace

void displayPlotCode(const std::vector<std::string>& lines, plotdraw::PlotDestination destination) {
    if (graphics::Graphics::detect() == graphics::Adapter::None) {
        ui::messageBox("Graphics board required");
        return;
    }
    BoxSink sink;
    const plotcode::CompileResult r =
        plotcode::compilePlotCode(lines, devices::printerGraphSetup(), slides::slideState().currentDelay, sink);
    plotcode::Graph graph;
    if (r.abandoned || !plotcode::readGraph(plotcode::slideBuffer(), graph) || graph.statements.empty()) {
        ui::messageBox("No plot codes");
    } else {
        graph_output::showGraphUntilKey(destination);
    }
    // The save and print menus open the channel before the call, and a compile that gives no graph
    // never reaches endGraphOutput, so the channel is closed here too.
    devices::closeOutput();
}

void editGraph(GraphEditMode mode, const std::string& directory) {
    int loadMode = 1;
    std::string name;
    std::vector<std::string> lines;
    if (!chooseText(mode, directory, loadMode, name, lines)) return;
    // Save_graph stands for Alt+R and Print_graph for Alt+E; the loop below tests for those key
    // codes, so both places change together.
    std::vector<editor::BarTitle> bar{
        {"F1-Menu", platform::KeyEvent{Scan::F1, 0, true}},
        {"Save_graph", platform::KeyEvent{platform::altLetterScan('R'), 0, true}},
        {"Print_graph", platform::KeyEvent{platform::altLetterScan('E'), 0, true}},
        {"ESC-display", platform::KeyEvent{Ascii::Esc, 0, false}},
        {"F9-Codes", platform::KeyEvent{Scan::F9, 0, true}},
        {"F10-Templates", platform::KeyEvent{Scan::F10, 0, true}},
    };
    if (!editor::openSession(loadMode, name, kPlotExtension, editor::GraphLineLimit, std::move(bar))) return;
    if (!lines.empty()) {
        editor::EditBuffer& b = editor::editorState().buffer;
        editor::insertLines(b, 1, lines);
        editor::redrawEditor();
    }
    for (;;) {
        const int code = editor::editKeys();
        if (code == editor::LeaveEditor) break;
        if (code == editor::EscKey) displayPlotCode(editor::editorState().buffer.lines);
        // Save_graph and Print_graph draw the graph as Esc does, to the
        // file or printer chosen.
        if (code == editor::AltRKey) {
            const plotdraw::PlotDestination d = graph_output::graphSaveMenu();
            if (d != plotdraw::PlotDestination::None) displayPlotCode(editor::editorState().buffer.lines, d);
        }
        // printDestination reads the device kind from the output channel, so it is called only
        // once the menu has returned true.
        if (code == editor::AltEKey && devices::printGraphMenu(kPrintMenuCol, kPrintMenuRow))
            displayPlotCode(editor::editorState().buffer.lines, graph_output::printDestination());
        // A cancelled menu needs the redraw as well, having drawn over the text. F9 and F10 are
        // not listed because their functions redraw by themselves.
        if (code == editor::EscKey || code == editor::AltRKey || code == editor::AltEKey) editor::redrawEditor();
        if (code == editor::F9Key) insertKeywordCodes();
        if (code == editor::F10Key) insertGraphTemplate();
    }
    editor::endSession();
}

}  // namespace qx::grapheditor
