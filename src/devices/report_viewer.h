// The report viewer: reports made line by line are shown on screen with a
// scroll-back buffer, paused a screen at a time, panned sideways, and sent
// whole to a printer or file on request. With an output channel open the
// lines go to the channel instead.
#pragma once

namespace qx::devices {

enum ViewerMode {
    ViewerStartWithPrint = 1,
    ViewerStart = 11,
    ViewerBody = 0,
    ViewerTitle = 3,
    ViewerColumnHeader = 4,
    ViewerEnd = 8,
    ViewerEndClose = 9,
};
enum ViewerState { ViewerContinue = 0, ViewerPrintRequested = 1, ViewerStoppedSending = 2, ViewerFinished = 3 };

// Adds the report line of ui/report_line in the given mode (or starts or
// ends the view). True when the caller must stop producing lines.
bool viewerStep(int mode);
int viewerState();
// Leading characters that stay in place when the view pans.
void setFrozenColumns(int n);
// Empties the viewer and forgets the report flag (start of a run, tests).
void resetReportViewer();
// A report was shown since the last graph (the page setup then offers the top margin).
bool& reportShownSinceGraph();

}  // namespace qx::devices
