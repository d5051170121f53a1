// Where the lines of one pass of a run go: the report viewer, or the
// output channel that is open (a file, a printer). Titles and column
// headers stay fixed at the top of the viewer; some heading lines are
// written only into a channel. Once the viewer says stop (Esc, a print
// request, the channel dropped) every further line is refused.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qx::tables {

enum class LineKind {
    Body,
    Title,         // a fixed title line of the viewer
    ColumnHeader,  // a fixed column-header line of the viewer
    ChannelOnly,   // written into a printer or file, not into the viewer
};

class TableOutput {
public:
    // Starts the pass: the viewer's print choice is offered when asked.
    void begin(bool offerPrint);
    // Ends the pass (the viewer waits for the user; a channel is closed).
    void end();
    // False once the run is to stop.
    bool line(const std::string& text, LineKind kind = LineKind::Body);
    bool lines(const std::vector<std::string>& texts, LineKind kind = LineKind::Body);
    bool stopped() const { return stopped_; }
    bool toChannel() const { return toChannel_; }
    // Comma-separated tables are written only into files.
    bool toFile() const { return toFile_; }
    // On a printer or file, a new page first when `height` more lines would
    // pass the page's last line (and the page is not empty yet).
    void keepTogether(int height);
    // The label column, which stays in place when the view pans. It only
    // widens during a pass: the viewer keeps its pan start past the frozen
    // part, so a narrower one later would show the rows panned.
    void freezeLabelColumn(int labelWidth);

private:
    bool stopped_ = false;
    bool toChannel_ = false;
    bool toFile_ = false;
    int frozenColumns_ = 0;
};

// The run's passes: the producer once into the viewer, and again into the
// channel each time the user asks the viewer to print. `produce` gets the
// pass's output; the channel is closed after the last pass.
void runPasses(bool offerPrint, const std::function<void(TableOutput&)>& produce);

}  // namespace qx::tables
