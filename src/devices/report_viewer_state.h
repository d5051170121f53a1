// The report viewer's one record and the pieces its two halves share: the
// line-adding steps (report_viewer.cpp) and the key loop
// (report_viewer_keys.cpp).
#pragma once
#include <array>

#include "devices/report_viewer_buffer.h"

namespace qx::devices {

inline constexpr int ViewerLastRow = 23;
inline constexpr int ViewerMaxPan = 250;

struct ReportViewer {
    int frozenColumns = 0;
    int panStart = 0;       // 0 or 1 = the start of the line
    int headerRow = 2;      // next row for a fixed title line
    int firstScrollRow = 2;
    int nextRow = 2;        // above 23: the screen is full
    int skipCount = 0;      // lines still to add without waiting (PgDn)
    std::array<int, ViewerLastRow + 1> rowLine = noRows();  // buffer offset shown on each row, -1 none
    ViewerBuffer buffer;
    int state = 0;
    bool withPrint = false;
    bool finished = false;  // the report has ended: forward keys only scroll
    // Lines (of every kind) the caller has handed in this pass, and how many
    // of the report the view has taken: a view that comes back after a
    // failed print pass passes over the lines it holds already.
    int passLine = 0;
    int linesTaken = 0;

    static std::array<int, ViewerLastRow + 1> noRows() {
        std::array<int, ViewerLastRow + 1> rows{};
        rows.fill(-1);
        return rows;
    }
};

ReportViewer& viewer();

// Draws every row from headerRow to 23 from the stored lines.
void redrawViewerRows();
// The scrolling area moves one row up (the stored line after the bottom one
// comes in on row 23) or down (the one before the top comes in at
// firstScrollRow). False when there is no such line.
bool scrollForward();
bool scrollBack();
// Waits for keys until the caller is to go on (state 0) or the state changed.
void waitViewerKeys();

}  // namespace qx::devices
