// Building a compiled graph statement by statement into a slide buffer: the
// plot-code compiler and the graphs made straight from tables both use it.
// The builder's state (settings block, next free offset) lives from begin to
// finish; the buffer keeps the graph until the next one is built or a slide
// is loaded into it.
#pragma once
#include <cstddef>
#include <string_view>

#include "plotcode/graph_records.h"

namespace qx::plotcode {

// What a new graph takes from the printer setup.
struct GraphSetup {
    bool portrait = false;        // orientation is portrait
    double leftMargin = 0;        // printer margins in inches: the PLOTORIGIN default
    double bottomMargin = 0;
    bool smallCharacters = false; // character size "Small": graphs start with FONTSIZE 0.75
};

// x rounded half away from zero into a word, clamped to its range.
std::int16_t roundToWord(double x);

class GraphBuilder {
public:
    explicit GraphBuilder(SlideRecord& record) : record_(record) {}

    // Settings to their defaults for `setup`, no statements; a small
    // character size records FONTSIZE 750 as the first statement.
    void begin(const GraphSetup& setup);
    // Appends one statement (text cut to 255 characters); false, and nothing
    // stored, when the record would pass the buffer's 12100 bytes.
    bool add(int code, int x, int y, std::string_view text);
    // Copies the settings into the buffer and fills the header. The delay is
    // slideDelay when positive, else 300 hundredths.
    void finish(int slideDelay);

    GraphSettings& settings() { return settings_; }
    const GraphSettings& settings() const { return settings_; }
    SlideRecord& record() { return record_; }

private:
    SlideRecord& record_;
    GraphSettings settings_;
    std::size_t next_ = kPayloadBase + kFirstStatementOffset;  // buffer offset of the next statement
};

// The settings block a graph begins with on `setup`.
GraphSettings defaultSettings(const GraphSetup& setup);

// The run's one slide buffer and the builder over it (the graph that was
// built or loaded last). resetGraphState clears both, for tests.
SlideRecord& slideBuffer();
GraphBuilder& graphBuilder();
void resetGraphState();

// The builder over the shared buffer, for callers that build a graph
// directly (graphs from tables).
void beginGraph(const GraphSetup& setup);
bool addPlotStatement(int code, int x, int y, std::string_view text);
void finishGraph(int slideDelay);

}  // namespace qx::plotcode
