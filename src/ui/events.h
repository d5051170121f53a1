// The one input routine of all widgets: keys and mouse presses, the mouse
// zones a dialog declares, and the clock on row 25 redrawn after each event.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/input_event.h"

namespace qx::ui {

using platform::KeyEvent;
namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

inline constexpr int MaxZones = 10;

struct MouseZones {
    int count = 0;  // 0..10
    int firstRow = 0, lastRow = 0;
    int startCol[MaxZones]{};
    int endCol[MaxZones]{};
    // The hit record of the last event.
    bool modal = false;
    bool rightButton = false;
    int zoneHit = 0;        // 1..count
    int rowInZone = 0;      // 1 = first row
    int mainBarTitle = 0;   // title on row 1, 1-based
    int commandBarTitle = 0;
};

// Title columns of the bars that take clicks (row 1 main bar, row 2 command bar).
struct BarZones {
    bool active = false;
    std::vector<int> startCol, endCol;
    int titleAt(int col) const;
};

struct InputState {
    KeyEvent key;               // the last key (code 13 after a mouse press)
    bool mouseEvent = false;    // the last event was a mouse press
    int mouseCol = 1, mouseRow = 1;
    MouseZones zones;
    BarZones mainBar, commandBar;
    bool barCopiedToRow25 = false;
    bool memoryReadout = false;  // Ctrl-D in pull-downs
    bool clockSuppressed = false;
    bool graphicsMode = false;
    bool mousePresent = true;
    std::int64_t stackLowWater = 0;
};

InputState& input();
void resetInput();
inline KeyEvent& lastKey() { return input().key; }
inline MouseZones& mouseZones() { return input().zones; }
void clearMouseZones();

// Waits for a key (mouse presses are passed over) and records it.
void readKey();
// Waits for a key or a mouse press; with anyClick a press counts as Enter.
void waitEvent(bool anyClick);
bool keyPressed();
// Throws away the events typed ahead (in a key script: up to its next
// <Wait>), so that only a key pressed from now on answers what is shown next.
void discardTypeAhead();
// Lets `cs` hundredths pass; with interruptible a key ends the wait early and
// is read into lastKey(). True when a key ended it.
bool delay(int cs, bool interruptible);
// Blanks the screen until a key is pressed.
void blankScreen();
void drawClock();
void toggleMemoryReadout();

// Helpers for the comparisons widgets make.
inline bool isExtended(std::uint8_t scan) { return lastKey().extended && lastKey().code == scan; }
inline bool isKey(std::uint8_t code) { return !lastKey().extended && lastKey().code == code; }

}  // namespace qx::ui
