/*
 * Lays out a compiled graph in a slide buffer. begin resets the settings and the write offset, add
 * appends statement records behind the space kept for the settings, and finish writes that
 * settings block and the header. A new graph overwrites the old one from its first statement on
 * while the old header stays, so the buffer is to be read only after finish.
 */
#include "plotcode/graph_builder.h"

#include <cmath>
#include <limits>
#include <memory>

#include "plotcode/plot_keywords.h"

namespace qx::plotcode {

namespace {
constexpr int kSmallFontSize = 750;
}

std::int16_t roundToWord(double x) {
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(x)) return 0;
    double r = std::round(x);
    // Clamping comes before the cast because an out-of-range double has no defined conversion:
    // 40000 becomes 32767.
    return static_cast<std::int16_t>(r < lo ? lo : r > hi ? hi : r);
}

GraphSettings defaultSettings(const GraphSetup& setup) {
    GraphSettings s;
    s.portrait = setup.portrait ? 1 : 0;
    // Inches become thousandths: a margin of 1.5 gives 1500.
    s.originX = roundToWord(setup.leftMargin * 1000);
    s.originY = roundToWord(setup.bottomMargin * 1000);
    s.plotScale = setup.portrait ? 750 : 1000;
    return s;
}

void GraphBuilder::begin(const GraphSetup& setup) {
    settings_ = defaultSettings(setup);
    // The first statement lies at 14 + 51 = buffer offset 65.
    next_ = kPayloadBase + kFirstStatementOffset;
    if (setup.smallCharacters) add(CodeFontSize, kSmallFontSize, 0, {});
}

bool GraphBuilder::add(int code, int x, int y, std::string_view text) {
    PlotStatement s;
    s.code = static_cast<std::uint8_t>(code);
    s.x = roundToWord(x);
    s.y = roundToWord(y);
    s.text = std::string(text.substr(0, kMaxStatementText));
    // The record, with its two bytes beyond the last statement, must fit the buffer.
    if (next_ + s.recordSize() + 2 > kSlideBufferSize) return false;
    // The count is a 16-bit word and would wrap to 0.
    if (settings_.statementCount == std::numeric_limits<std::uint16_t>::max()) return false;
    writeStatement(record_, next_, s);
    next_ += s.recordSize();
    ++settings_.statementCount;
    return true;
}

void GraphBuilder::finish(int slideDelay) {
    // Encoded only now, since the count and the settings may change up to this point.
    std::array<std::uint8_t, kSettingsSize> block = encodeSettings(settings_);
    std::copy(block.begin(), block.end(), record_.bytes.begin() + kPayloadBase + 1);
    // With one statement of three characters next_ is 65 + 11 = 76, so the data end is 62 and the
    // record size 78, which is next_ + 2.
    const auto dataEnd = static_cast<std::uint16_t>(next_ - kPayloadBase);
    record_.setWord(0, kSlideMarker);
    record_.setWord(2, static_cast<std::uint16_t>(dataEnd + kRecordSizeBeyondDataEnd));
    record_.setWord(4, dataEnd);
    int delay = slideDelay > 0 ? slideDelay : kDefaultSlideDelay;
    record_.setWord(6, static_cast<std::uint16_t>(delay > 0xFFFF ? 0xFFFF : delay));
    record_.bytes[8] = static_cast<std::uint8_t>(SlideKind::Graph);
    record_.bytes[9] = 0;
    // The loop includes offset 14, the unused payload offset 0; the settings start at 15.
    for (std::size_t i = 10; i <= kPayloadBase; ++i) record_.bytes[i] = 0;
    // The two bytes beyond the last statement carry nothing.
    record_.bytes[next_] = 0;
    record_.bytes[next_ + 1] = 0;
}

namespace {
struct GraphState {
    // Must stay declared before builder, whose initialiser binds a reference to it.
    SlideRecord buffer;
    GraphBuilder builder{buffer};
};
GraphState& state() {
    static std::unique_ptr<GraphState> s = std::make_unique<GraphState>();
    return *s;
}
}  // namespace

SlideRecord& slideBuffer() { return state().buffer; }
GraphBuilder& graphBuilder() { return state().builder; }
void resetGraphState() {
    // A zero marker makes readGraph refuse the buffer until a graph is finished.
    state().buffer.bytes.fill(0);
    state().builder.begin(GraphSetup{});
}

void beginGraph(const GraphSetup& setup) { graphBuilder().begin(setup); }
bool addPlotStatement(int code, int x, int y, std::string_view text) { return graphBuilder().add(code, x, y, text); }
void finishGraph(int slideDelay) { graphBuilder().finish(slideDelay); }

}  // namespace qx::plotcode
