/*
 * Copies the output channel's current settings into a new setup; only orientation 1 means
 * portrait, only charSize 2 small characters.
 */
#include "devices/graph_setup.h"

#include "devices/output_channel.h"

namespace qx::devices {

plotcode::GraphSetup printerGraphSetup() {
    const OutputChannel& ch = outputChannel();
    plotcode::GraphSetup setup;
    setup.portrait = ch.orientation == 1;
    setup.leftMargin = ch.leftMargin;
    setup.bottomMargin = ch.bottomMargin;
    setup.smallCharacters = ch.charSize == 2;
    return setup;
}

}  // namespace qx::devices
