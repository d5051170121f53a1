// The date order of the run: month/day/year (USA, how a run starts) or
// day/month/year (World). A WorldDate line of the settings file and a
// compiled survey's WORL switch it to World; Tools > setUp sets it either
// way, and is the only way back to USA within a run. Every date shown,
// typed or picked (the form, the pickers, select-if, printing) reads it
// here; no one keeps a copy.
#pragma once

namespace qx::ui {

// True for month/day/year, false for day/month/year.
bool usaDates();
void setUsaDates(bool usa);
// Back to USA, as at the start of a run (tests).
void resetDateOrder();

}  // namespace qx::ui
