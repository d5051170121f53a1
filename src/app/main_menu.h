// The main menu loop and its eight pull-downs.
#pragma once

namespace qx::app {

// Draws the bar on row 1: the visible titles and the banner at column 60.
void drawMainBar();
// Runs the pull-downs until the user confirms leaving.
void runMainMenu();
// "Exit program and return to DOS?" with No pre-selected; true for Yes.
bool confirmExit();
void showAboutBox();
// Forgets the item each pull-down chose last (a new run starts at item 1).
void resetMenuMemory();

}  // namespace qx::app
