/*
 * Turns a chosen database's header values and fields into text lines and feeds them one by one to
 * the report viewer. The lines are built once per database, so a print request replays the same
 * listing into the chosen channel. Afterwards another file is asked for, until the choice fails or
 * is cancelled.
 */
#include "transfer/field_layout.h"

#include "devices/output_channel.h"
#include "devices/report_viewer.h"
#include "transfer/database_file_choice.h"
#include "ui/color_scheme.h"
#include "ui/report_line.h"
#include "ui/screen.h"

namespace qx::transfer {

namespace {

// A longer string comes back whole, not cut, so it shifts the columns after it.
std::string padded(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string rightAligned(const std::string& s, std::size_t width) {
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// One pass of the listing into the viewer (or the channel a print opened);
// true when the viewer ran to its end.
bool showListing(const std::vector<std::string>& lines) {
    // The steps keep a fixed order: start, one body step per line, end. A body step that returns
    // non-zero leaves at once, without the end step.
    devices::viewerStep(devices::ViewerStartWithPrint);
    for (const std::string& line : lines) {
        // The body step takes no text of its own, so the shared report line is cleared and
        // refilled before it.
        ui::lineClear();
        ui::lineAddText(line, 0, false);
        if (devices::viewerStep(devices::ViewerBody)) return false;
    }
    devices::viewerStep(devices::ViewerEndClose);
    return true;
}

}  // namespace

std::vector<std::string> layoutLines(const db::DatabaseHandle& handle) {
    int described = 0;
    for (const db::FieldDef& f : handle.fields)
        if (!db::isEndMarkName(f.name)) ++described;
    std::vector<std::string> lines{
        "* Total cases = " + std::to_string(handle.caseCount),
        "* Total fields = " + std::to_string(described) + "     header = " + std::to_string(handle.headerLength),
        "* Record length = " + std::to_string(handle.recordLength),
        "*  Fieldname   (Type Length) ",
        "",
    };
    for (const db::FieldDef& f : handle.fields) {
        if (db::isEndMarkName(f.name)) continue;
        // A field AGE of type N and width 3 gives AGE padded to 12, three blanks and "(N    3 )".
        lines.push_back(padded(f.name, 12) + "   (" + std::string(1, f.dbType) + " " +
                        rightAligned(std::to_string(f.width), 4) + " )");
    }
    return lines;
}

void listDatabaseLayout(const std::string& dataDir) {
    for (;;) {
        db::DatabaseHandle handle;
        if (!chooseDatabaseFile(dataDir, handle)) return;
        devices::closeOutput();
        ui::writeAt(1, 24, 80, ui::color(ui::Role::Status), handle.fileName);
        const std::vector<std::string> lines = layoutLines(handle);
        // The print key asks for the listing once more, into the chosen channel.
        while (showListing(lines) && devices::viewerState() == devices::ViewerPrintRequested && devices::channelOpen()) {
        }
        devices::closeOutput();
    }
}

}  // namespace qx::transfer
