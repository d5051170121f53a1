// Which printer is attached, where, and how its pages are laid out. The
// values live in the output channel for the whole run (they are not saved).
#pragma once

namespace qx::devices {

// Printer type menu; a type chosen goes on to the port menu.
void choosePrinterType();
// Port menu (LPT1-3, COM1-2); a serial port asks for its baud rate first.
void choosePort();
// "Baud rate?" and the port set up at that rate; Esc leaves it as it was.
// comIndex counts from 0 (COM1).
void chooseBaudRate(int comIndex);
// Margins, character size and orientation, until "@Quit" or Esc.
void pageSetup();
// The menu through which a graph goes to the printer, by printer type. True
// when the graph is to be drawn now: deviceKind then holds its destination
// (a screen dump, or a PostScript, LaserJet or plotter channel now open).
bool printGraphMenu(int col, int row);

}  // namespace qx::devices
