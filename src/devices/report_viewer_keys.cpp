// The keys of the report viewer while it waits: paging, panning, leaving,
// printing. Letters are upper-cased and compared by code whatever the
// extended flag, so H P K M I Q act as the arrow and page keys.
#include <algorithm>
#include <string>

#include "devices/output_channel.h"
#include "devices/report_viewer.h"
#include "devices/report_viewer_state.h"
#include "ui/events.h"
#include "ui/shell_hooks.h"

namespace qx::devices {

namespace {

namespace Scan = ui::Scan;
namespace Ascii = ui::Ascii;

// The key a click on a bar title stands for; 0 for none.
std::uint8_t titleKey(int title) {
    static constexpr std::uint8_t keys[] = {0, Ascii::Esc, 0, Scan::Up, Scan::Down, Scan::Right, Scan::Left,
                                            Scan::PgUp, Scan::PgDn, 'R'};
    if (title < 1 || title > 9) return 0;
    if (title == 9 && !viewer().withPrint) return 0;
    return keys[title];
}

std::uint8_t pressedCode() {
    if (ui::input().mouseEvent) return titleKey(ui::mouseZones().mainBarTitle);
    const ui::KeyEvent& k = ui::lastKey();
    std::uint8_t c = k.code;
    if (!k.extended && c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 32);
    return c;
}

int pageLines() { return 20 - viewer().firstScrollRow; }

void pageBack(int lines) {
    for (int i = 0; i < lines && scrollBack(); ++i) {
    }
}

void choosePrintChannel() {
    std::string name = "test.TXT";
    bool confirmed = false;
    if (chooseOutput(0, ".TXT", name, confirmed)) viewer().state = ViewerPrintRequested;
}

// The keys of one wait; true when the caller is to go on.
bool handleKey(ReportViewer& v) {
    switch (pressedCode()) {
        case Ascii::Enter:
        case Ascii::Space:
        case Scan::Down:
            if (scrollForward()) return false;
            return !v.finished;
        case Scan::PgDn: {
            int lines = pageLines(), moved = 0;
            while (moved < lines && scrollForward()) ++moved;
            if (moved == lines || v.finished) return false;
            // What is not stored yet comes from the caller without waiting.
            v.skipCount = lines - moved;
            return true;
        }
        case Scan::Up: pageBack(1); return false;
        case Scan::PgUp: pageBack(pageLines()); return false;
        case Scan::Right:
            v.panStart = std::min(v.panStart + 12, ViewerMaxPan);
            redrawViewerRows();
            return false;
        case Scan::Left:
            v.panStart = 0;
            redrawViewerRows();
            return false;
        case Ascii::Esc:
        case Scan::F1:
        case 'X': v.state = ViewerFinished; return true;
        case 'R':
            if (v.withPrint) choosePrintChannel();
            return v.state != ViewerContinue;
        case 12:  // Ctrl-L
            if (ui::shellHooks().saveScreenSlide) ui::shellHooks().saveScreenSlide();
            return false;
        default: return false;
    }
}

}  // namespace

void waitViewerKeys() {
    ReportViewer& v = viewer();
    // The viewer's bar is the only thing to click; the caller's zones come back after.
    ui::MouseZones saved = ui::mouseZones();
    ui::clearMouseZones();
    do {
        ui::waitEvent(false);
    } while (!handleKey(v));
    ui::mouseZones() = saved;
}

}  // namespace qx::devices
