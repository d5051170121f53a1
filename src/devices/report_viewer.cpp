#include "devices/report_viewer.h"

#include <algorithm>

#include "devices/output_channel.h"
#include "devices/report_viewer_state.h"
#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/menus.h"
#include "ui/report_line.h"
#include "ui/screen.h"

namespace qx::devices {

using ui::Role;

namespace {

// The panned form of a line: the frozen columns, then 80 characters from panStart.
std::string shownText(std::string_view line) {
    ReportViewer& v = viewer();
    // The frozen part must not show twice, so the pan starts after it.
    if (v.frozenColumns > 0 && v.panStart <= v.frozenColumns) v.panStart = v.frozenColumns + 1;
    std::size_t from = static_cast<std::size_t>(std::max(v.panStart, 1) - 1);
    std::string text(line.substr(0, static_cast<std::size_t>(v.frozenColumns)));
    if (from < line.size()) text += line.substr(from, 80);
    return text;
}

void drawRow(int row) {
    ReportViewer& v = viewer();
    int off = v.rowLine[static_cast<std::size_t>(row)];
    ui::writeAt(1, row, 80, ui::color(Role::Screen), off < 0 ? std::string() : shownText(v.buffer.lineAt(off)));
}

void drawViewerBar(bool withPrint) {
    static ui::MenuBar bar;
    bar = ui::MenuBar{};
    const char* titles[] = {"F1-e@Xit", "", " \x18 ", " \x19 ", " \x1a ", " \x1b ", "PgUp", "PgDn", "p@Rint"};
    bar.count = withPrint ? 9 : 8;
    for (int i = 1; i <= bar.count; ++i) bar.title[i] = titles[i - 1];
    ui::drawMenuBar(1, bar);
}

// The view as it stood when a print pass began, and the screen: when the
// channel drops under the pass (No to "Try again?", a full disk), the
// viewer comes back as the user left it.
struct ViewBeforePrint {
    bool held = false;  // the pass was asked for from this view (R)
    ReportViewer view;
    ui::ScreenSnapshot screen;
};

ViewBeforePrint& viewBeforePrint() {
    static ViewBeforePrint before;
    return before;
}

void start(bool withPrint) {
    ReportViewer& v = viewer();
    if (channelOpen()) {
        ViewBeforePrint& before = viewBeforePrint();
        before.held = v.state == ViewerPrintRequested;
        if (before.held) before.view = v;
        ui::saveScreen(before.screen);
    }
    v = ReportViewer{};
    v.withPrint = withPrint;
    reportShownSinceGraph() = true;
    drawViewerBar(withPrint);
    ui::clearWorkArea(160);
    ui::writeText(50, 25, static_cast<std::uint8_t>(ui::color(Role::Border) ^ 0x80), "More ...");
    ui::gotoXY(1, 2);
}

// Offsets of the rows follow the lines that moved down when old ones were dropped.
void followDrop(ReportViewer& v, int dropped) {
    int first = v.buffer.firstBodyLine();
    for (int& off : v.rowLine) {
        if (off < first) continue;
        off = off - dropped >= first ? off - dropped : -1;
    }
}

void addTitle(const std::string& text) {
    ReportViewer& v = viewer();
    ui::writeAt(1, v.headerRow, 80, ui::color(Role::Screen), text);
    ++v.headerRow;
    ++v.firstScrollRow;
    ++v.nextRow;
}

void addColumnHeader(const std::string& text) {
    ReportViewer& v = viewer();
    int off = v.buffer.append(text, true);
    if (off < 0) return;
    v.rowLine[static_cast<std::size_t>(v.nextRow)] = off;
    drawRow(v.nextRow);
    ++v.firstScrollRow;
    ++v.nextRow;
}

void addBody(const std::string& text) {
    ReportViewer& v = viewer();
    int off = v.buffer.append(text, false);
    if (v.buffer.dropped() > 0) followDrop(v, v.buffer.dropped());
    if (off < 0) return;
    if (v.nextRow > ViewerLastRow) {
        for (int r = v.firstScrollRow; r < ViewerLastRow; ++r)
            v.rowLine[static_cast<std::size_t>(r)] = v.rowLine[static_cast<std::size_t>(r + 1)];
        v.rowLine[ViewerLastRow] = off;
        for (int r = v.firstScrollRow; r <= ViewerLastRow; ++r) drawRow(r);
    } else {
        v.rowLine[static_cast<std::size_t>(v.nextRow)] = off;
        drawRow(v.nextRow);
        ++v.nextRow;
    }
    if (v.nextRow <= ViewerLastRow) return;
    if (v.skipCount > 0) {
        --v.skipCount;
        return;
    }
    waitViewerKeys();
}

// A pressed Esc stops a report that goes to a channel; other keys are passed over.
void watchForEsc() {
    if (!ui::keyPressed()) return;
    ui::waitEvent(true);
    if (ui::input().mouseEvent || !ui::isKey(ui::Ascii::Esc)) return;
    closeOutput();
    viewer().state = ViewerStoppedSending;
}

void endOfReport() {
    ReportViewer& v = viewer();
    ui::writeAt(1, 25, 72, ui::color(Role::Border), "");
    v.finished = true;
    v.skipCount = 0;
    while (v.state == ViewerContinue) waitViewerKeys();
}

// A line of the print pass that the view waiting under it has not taken yet
// is stored there below its screen, so that it can be scrolled to when the
// view comes back.
void keepForTheView(const std::string& line) {
    ViewBeforePrint& before = viewBeforePrint();
    ReportViewer& view = before.view;
    if (!before.held || view.finished || viewer().passLine <= view.linesTaken) return;
    view.buffer.append(line, false);
    if (view.buffer.dropped() > 0) followDrop(view, view.buffer.dropped());
    view.linesTaken = viewer().passLine;
}

// The channel dropped under a print pass: the print pass echo leaves the
// screen, and the view it came from waits for keys again as it did when the
// pass was asked for. Without one, the rest of the report shows in a new view.
void backToTheView() {
    ViewBeforePrint& before = viewBeforePrint();
    ui::restoreScreen(before.screen);
    ReportViewer& v = viewer();
    const int passLine = v.passLine;
    if (!before.held) {
        start(v.withPrint);
        v.passLine = v.linesTaken = passLine;
        return;
    }
    before.held = false;
    v = before.view;
    v.passLine = passLine;
    v.state = ViewerContinue;
    if (!v.finished) waitViewerKeys();
    while (v.finished && v.state == ViewerContinue) waitViewerKeys();
}

}  // namespace

ReportViewer& viewer() {
    static ReportViewer v;
    return v;
}

void resetReportViewer() {
    viewer() = ReportViewer{};
    viewBeforePrint() = ViewBeforePrint{};
    reportShownSinceGraph() = false;
}

bool& reportShownSinceGraph() {
    static bool shown = false;
    return shown;
}

void redrawViewerRows() {
    for (int r = viewer().headerRow; r <= ViewerLastRow; ++r) drawRow(r);
}

bool scrollForward() {
    ReportViewer& v = viewer();
    if (v.nextRow <= ViewerLastRow) return false;
    int below = v.buffer.next(v.rowLine[ViewerLastRow]);
    if (below < 0) return false;
    for (int r = v.firstScrollRow; r < ViewerLastRow; ++r)
        v.rowLine[static_cast<std::size_t>(r)] = v.rowLine[static_cast<std::size_t>(r + 1)];
    v.rowLine[ViewerLastRow] = below;
    for (int r = v.firstScrollRow; r <= ViewerLastRow; ++r) drawRow(r);
    return true;
}

bool scrollBack() {
    ReportViewer& v = viewer();
    int top = v.rowLine[static_cast<std::size_t>(v.firstScrollRow)];
    if (top < 0 || top <= v.buffer.firstBodyLine()) return false;
    int above = v.buffer.previous(top);
    if (above < 0) return false;
    for (int r = ViewerLastRow; r > v.firstScrollRow; --r)
        v.rowLine[static_cast<std::size_t>(r)] = v.rowLine[static_cast<std::size_t>(r - 1)];
    v.rowLine[static_cast<std::size_t>(v.firstScrollRow)] = above;
    for (int r = v.firstScrollRow; r <= ViewerLastRow; ++r) drawRow(r);
    return true;
}

bool viewerStep(int mode) {
    ReportViewer& v = viewer();
    if (mode == ViewerStartWithPrint || mode == ViewerStart) {
        start(mode == ViewerStartWithPrint);
        return false;
    }
    if (v.state != ViewerContinue) return true;
    const std::string& line = ui::reportLine();
    if (channelOpen()) {
        // The end of a report adds no line of its own.
        if (mode == ViewerEndClose) {
            closeOutput();
            v.state = ViewerFinished;
        } else if (mode != ViewerEnd) {
            ++v.passLine;
            sendLine(1, 0, line);
            keepForTheView(line);
            if (channelOpen()) watchForEsc();
            else backToTheView();
        }
        return v.state != ViewerContinue;
    }
    if (mode != ViewerEnd && mode != ViewerEndClose) {
        // Lines the view holds from before a print pass are not added twice.
        if (++v.passLine <= v.linesTaken) return false;
        v.linesTaken = v.passLine;
    }
    bool beforeBody = !v.buffer.hasBody();
    switch (mode) {
        case ViewerTitle:
            // Titles stand above any stored line and leave a row to scroll in.
            if (beforeBody && v.buffer.endOffset() == 0 && v.nextRow < ViewerLastRow) addTitle(line);
            else if (beforeBody && v.nextRow < ViewerLastRow) addColumnHeader(line);
            else addBody(line);
            break;
        case ViewerColumnHeader:
            if (beforeBody && v.nextRow < ViewerLastRow) addColumnHeader(line);
            else addBody(line);
            break;
        case ViewerEnd:
        case ViewerEndClose: endOfReport(); break;
        default: addBody(line); break;
    }
    return v.state != ViewerContinue;
}

int viewerState() { return viewer().state; }

void setFrozenColumns(int n) { viewer().frozenColumns = std::clamp(n, 0, 80); }

}  // namespace qx::devices
