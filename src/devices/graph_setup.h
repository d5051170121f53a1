// What a new graph takes from the printer setup: orientation, the margins
// that place it on the sheet, and the character size.
#pragma once
#include "plotcode/graph_builder.h"

namespace qx::devices {

plotcode::GraphSetup printerGraphSetup();

}  // namespace qx::devices
