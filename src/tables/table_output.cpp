/*
 * Carries the lines of a run to the viewer or an open channel, both through devices::viewerStep.
 * runPasses makes a new TableOutput for each pass and calls begin, the producer and end in that
 * order; once a step reports a stop, stopped_ makes the later lines fail at once.
 */
#include "tables/table_output.h"

#include <algorithm>

#include "devices/output_channel.h"
#include "devices/report_viewer.h"
#include "ui/report_line.h"

namespace qx::tables {

namespace {

constexpr int MaxFrozenColumns = 41;

int viewerMode(LineKind kind) {
    switch (kind) {
        case LineKind::Title: return devices::ViewerTitle;
        case LineKind::ColumnHeader: return devices::ViewerColumnHeader;
        default: return devices::ViewerBody;
    }
}

}  // namespace

void TableOutput::begin(bool offerPrint) {
    toChannel_ = devices::channelOpen();
    const devices::OutputChannel& ch = devices::outputChannel();
    // True only when a file is the sole destination; with a printer or serial line open as well,
    // it stays false.
    toFile_ = toChannel_ && ch.fileOpen && !ch.printerOpen && !ch.serialOpen;
    stopped_ = false;
    devices::viewerStep(offerPrint && !toChannel_ ? devices::ViewerStartWithPrint : devices::ViewerStart);
}

void TableOutput::end() {
    // After a stop the closing step is left out, and a second call does nothing.
    if (!stopped_) devices::viewerStep(devices::ViewerEndClose);
    stopped_ = true;
}

bool TableOutput::line(const std::string& text, LineKind kind) {
    if (stopped_) return false;
    // Skipping the line counts as success, so the producer carries on.
    if (kind == LineKind::ChannelOnly && !toChannel_) return true;
    ui::lineClear();
    ui::lineAddText(text, 0, false);
    if (devices::viewerStep(viewerMode(kind))) stopped_ = true;
    return !stopped_;
}

bool TableOutput::lines(const std::vector<std::string>& texts, LineKind kind) {
    for (const std::string& text : texts)
        if (!line(text, kind)) return false;
    return true;
}

void TableOutput::keepTogether(int height) {
    if (!toChannel_ || stopped_ || !devices::channelOpen()) return;
    const devices::OutputChannel& ch = devices::outputChannel();
    // With lastLine 60 and the counter at 50, a height of 12 starts a new page and 10 does not.
    // The first condition keeps a block taller than a page from ending a page that is still empty.
    if (ch.lineCounter > ch.topMarginLines + 1 && ch.lineCounter + height > ch.lastLine) devices::endPage();
}

void TableOutput::freezeLabelColumn(int labelWidth) {
    // A label width of 20 freezes 21 columns; 12 afterwards leaves 21, and 60 is held to 41.
    frozenColumns_ = std::max(frozenColumns_, std::min(labelWidth + 1, MaxFrozenColumns));
    devices::setFrozenColumns(frozenColumns_);
}

void runPasses(bool offerPrint, const std::function<void(TableOutput&)>& produce) {
    for (;;) {
        TableOutput out;
        out.begin(offerPrint);
        produce(out);
        out.end();
        // Another pass needs both a print request and a channel that was really opened; otherwise
        // the run ends here.
        if (devices::viewerState() != devices::ViewerPrintRequested || !devices::channelOpen()) break;
    }
    devices::closeOutput();
}

}  // namespace qx::tables
