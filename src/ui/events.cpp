/*
 * Turns raw platform events into one shared record, the InputState from input(), that widgets read
 * after a wait. nextEvent presents the screen and blocks until something arrives, ticking the
 * clock meanwhile. readKey keeps keys only, while waitEvent can also pass clicks to
 * routeMousePress, which compares them with the zones declared beforehand. Both finish with
 * afterEvent, which records stack depth and redraws the clock. delay reads the input source
 * directly and records only a key.
 */
#include "ui/events.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/memory_info.h"
#include "platform/services.h"
#include "ui/color_scheme.h"
#include "ui/screen.h"

namespace qx::ui {

using platform::InputEvent;

namespace {
// Where one press of the mouse should go; false when the press is to be ignored.
bool routeMousePress(const platform::MouseEvent& m) {
    InputState& in = input();
    MouseZones& z = in.zones;
    bool modal = z.modal;
    z.rightButton = false;
    z.zoneHit = z.rowInZone = z.mainBarTitle = z.commandBarTitle = 0;
    in.mouseEvent = true;
    in.mouseCol = m.col;
    in.mouseRow = m.row;
    // A right click is accepted at any position, even under a modal dialog.
    if (m.button == 2) {
        z.rightButton = true;
        return true;
    }
    int row = m.row;
    if (row == 25 && in.barCopiedToRow25) row = 1;
    in.mouseRow = row;
    if (z.count > 0) {
        if (row >= z.firstRow && row <= z.lastRow) {
            for (int i = 0; i < z.count; ++i) {
                if (m.col >= z.startCol[i] && m.col <= z.endCol[i]) {
                    z.zoneHit = i + 1;
                    z.rowInZone = row - z.firstRow + 1;
                    return true;
                }
            }
            // A click in the zone rows but outside the columns is dropped; only a modal dialog
            // beeps for it.
            if (modal) beep();
            return false;
        }
        if (modal) {
            beep();
            return false;
        }
    }
    if (row == 1 && in.mainBar.active) z.mainBarTitle = in.mainBar.titleAt(m.col);
    if (row == 2 && in.commandBar.active) z.commandBarTitle = in.commandBar.titleAt(m.col);
    // Accepted even when it hit nothing; the caller then finds 0 in the hit fields.
    return true;
}

void afterEvent() {
    InputState& in = input();
    // The address of a local marks the current stack position; stackLowWater keeps the greatest
    // depth found so far.
    int here = 0;
    std::int64_t depth = platform::stackDepth(&here);
    if (depth > in.stackLowWater) in.stackLowWater = depth;
    if (!in.graphicsMode && !in.clockSuppressed) drawClock();
}

// Gets the next event, redrawing the clock every second while none comes.
// Bytes in seven columns: as they are while they fit, then in K or M.
std::string compactBytes(std::int64_t n) {
    char buf[32];
    // 9,999,999 still prints as digits, 10,000,000 becomes 9765K and 1,024,000,000 becomes 976M.
    if (n < 10'000'000) std::snprintf(buf, sizeof buf, "%7lld", static_cast<long long>(n));
    else if (n < 1'000'000LL * 1024) std::snprintf(buf, sizeof buf, "%6lldK", static_cast<long long>(n / 1024));
    else std::snprintf(buf, sizeof buf, "%6lldM", static_cast<long long>(n / (1024 * 1024)));
    return buf;
}

InputEvent nextEvent() {
    auto& svc = platform::services();
    InputEvent ev;
    for (;;) {
        // What widgets have drawn reaches the display here, before the wait; a Resize event also
        // comes back to this line.
        presentScreen();
        if (!svc.input->next(ev, 100)) {
            if (!input().graphicsMode && !input().clockSuppressed) drawClock();
            continue;
        }
        if (ev.kind == InputEvent::Kind::End) {
            svc.endRun(3);
            // endRun does not come back in the program; in tests it may, and
            // an Esc then unwinds whatever widget was waiting.
            ev = InputEvent{};
            ev.key = KeyEvent{Ascii::Esc, 0, false};
            return ev;
        }
        if (ev.kind == InputEvent::Kind::Resize) continue;
        return ev;
    }
}
}  // namespace

// Returns 1 for the first title and 0 for none; endCol must hold an entry for each one in
// startCol.
int BarZones::titleAt(int col) const {
    for (std::size_t i = 0; i < startCol.size(); ++i)
        if (col >= startCol[i] && col <= endCol[i]) return static_cast<int>(i) + 1;
    return 0;
}

InputState& input() {
    static InputState state;
    return state;
}

void resetInput() { input() = InputState{}; }

// With count at 0 and modal off, routeMousePress accepts a click anywhere. A dialog copies the
// zones first if they are to come back.
void clearMouseZones() {
    MouseZones& z = mouseZones();
    z = MouseZones{};
}

void readKey() {
    for (;;) {
        InputEvent ev = nextEvent();
        if (ev.kind != InputEvent::Kind::Key) continue;
        input().key = ev.key;
        input().mouseEvent = false;
        afterEvent();
        return;
    }
}

void waitEvent(bool anyClick) {
    InputState& in = input();
    for (;;) {
        // Reset on each pass because an ignored press has set mouseEvent. A press keeps the Enter
        // below, so callers that treat clicks differently must test mouseEvent first.
        in.mouseEvent = false;
        in.key = KeyEvent{Ascii::Enter, 0, false};
        InputEvent ev = nextEvent();
        if (ev.kind == InputEvent::Kind::Key) {
            in.key = ev.key;
            break;
        }
        if (anyClick) {
            in.mouseEvent = true;
            in.mouseCol = ev.mouse.col;
            in.mouseRow = ev.mouse.row;
            break;
        }
        if (routeMousePress(ev.mouse)) break;
    }
    afterEvent();
}

bool keyPressed() { return platform::services().input->pending(); }

void discardTypeAhead() {
    platform::InputSource& in = *platform::services().input;
    InputEvent ev;
    while (in.pending() && in.next(ev, 0))
        if (ev.kind == InputEvent::Kind::End) break;
}

bool delay(int cs, bool interruptible) {
    auto& svc = platform::services();
    if (cs <= 0) return false;
    if (!interruptible) {
        svc.clock->sleepCs(cs);
        svc.input->timePassed(cs);
        return false;
    }
    // The end is fixed once, so ignored events do not lengthen the wait: with cs 50, a click after
    // 20 leaves 30.
    std::int64_t end = svc.clock->monotonicCs() + cs;
    for (;;) {
        std::int64_t left = end - svc.clock->monotonicCs();
        if (left <= 0) return false;
        presentScreen();
        InputEvent ev;
        if (!svc.input->next(ev, static_cast<int>(left))) return false;
        if (ev.kind == InputEvent::Kind::End) {
            svc.endRun(3);
            return false;
        }
        if (ev.kind == InputEvent::Kind::Key) {
            input().key = ev.key;
            input().mouseEvent = false;
            return true;
        }
    }
}

void blankScreen() {
    ScreenSnapshot saved;
    saveScreen(saved);
    screen().bytes.fill(0);
    bool cursor = screen().cursorVisible;
    showCursor(false);
    // The wait itself would draw the clock on the blank screen. The old flag is put back rather
    // than false, as the caller may have set it.
    bool clockWas = input().clockSuppressed;
    input().clockSuppressed = true;
    waitEvent(true);
    input().clockSuppressed = clockWas;
    restoreScreen(saved, true);
    showCursor(cursor);
}

void drawClock() {
    platform::LocalTime t = platform::services().clock->localTime();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    writeAt(73, 25, 8, color(Role::Border), buf);
    if (input().memoryReadout) {
        int here = 0;
        input().stackLowWater = std::max(input().stackLowWater, platform::stackDepth(&here));
        char mem[64];
        // The first number is the greatest depth so far, the second the depth now.
        std::snprintf(mem, sizeof mem, "Stack, heap %6lld%6lld%s", static_cast<long long>(input().stackLowWater),
                      static_cast<long long>(platform::stackDepth(&here)),
                      compactBytes(platform::freeMemory()).c_str());
        writeAt(48, 24, 33, color(Role::Status), mem);
    }
}

void toggleMemoryReadout() {
    input().memoryReadout = !input().memoryReadout;
    // drawClock writes the readout only while it is on, so the old one is overwritten here.
    if (!input().memoryReadout) writeAt(48, 24, 33, color(Role::Status), "");
    drawClock();
}

}  // namespace qx::ui
