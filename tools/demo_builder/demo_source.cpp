/*
 * Turns the text sources of demonstrations into the bytes of their slides. parseDemoList comes
 * first and yields the slides with their checked delays and effects; each screen then goes through
 * parseScreenSource into an image and through screenRecord into a record, while a graph goes
 * through compileGraphSource in one step. The functions that can fail append to a shared error
 * list, and false means that this very call added something to it.
 */
#include "demo_source.h"

#include <charconv>
#include <sstream>

#include "db/bytes.h"
#include "platform/cp437.h"
#include "plotcode/plot_compiler.h"
#include "slides/save_slide.h"

namespace qx::democ {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kDefaultAttribute = 0x07;
constexpr int kLargestDelay = 0xFFFF;
constexpr int kEffects = 17;

// A final newline adds no empty line, and the carriage return of a CRLF ending is dropped:
// "a\r\n\r\nb\n" gives a, an empty line and b. Index i is therefore line i + 1 of the file, which
// the messages rely on.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool readInt(const std::string& word, int low, int high, int& out) {
    int v = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word must be the number: 12x stops early at the x, and a value too big for int
    // sets ec. out keeps its old value on failure.
    if (r.ec != std::errc() || r.ptr != word.data() + word.size() || v < low || v > high) return false;
    out = v;
    return true;
}

std::string where(const std::string& name, int line) { return name + ":" + std::to_string(line) + ": "; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool parseDemoList(const std::string& text, const std::string& name, std::vector<DemoSource>& demos, Errors& errors) {
    const std::size_t before = errors.size();
    const std::vector<std::string> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i + 1);
        const std::vector<std::string> w = words(lines[i]);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "demo") {
            const std::size_t start = lines[i].find("demo") + 4;
            const std::size_t first = lines[i].find_first_not_of(" \t", start);
            // The title is cut from the raw line, not joined from the words, so the spacing inside
            // it survives.
            demos.push_back({first == std::string::npos ? "" : lines[i].substr(first), {}});
            // The untitled entry stays in demos, so the slides below it find an owner and raise no
            // further error.
            if (demos.back().title.empty()) errors.push_back(where(name, lineNo) + "a demonstration needs a title");
            continue;
        }
        DemoSlide slide;
        slide.line = lineNo;
        const bool screen = w[0] == "screen";
        if (!screen && w[0] != "graph") {
            errors.push_back(where(name, lineNo) + "\"demo\", \"screen\" or \"graph\" expected");
            continue;
        }
        slide.kind = screen ? DemoSlide::Kind::Screen : DemoSlide::Kind::Graph;
        const std::size_t most = screen ? 4 : 3;
        // The count is tested first, which keeps w[2] in bounds; the keyword counts as a word, so
        // a graph has exactly 3 and a screen 3 or 4.
        if (w.size() < 3 || w.size() > most || !readInt(w[2], 1, kLargestDelay, slide.delay) ||
            (w.size() == 4 && !readInt(w[3], 0, kEffects - 1, slide.effect))) {
            errors.push_back(where(name, lineNo) +
                             (screen ? "screen FILE DELAY [EFFECT] expected (delay 1..65535, effect 0..16)"
                                     : "graph FILE DELAY expected (delay 1..65535)"));
            continue;
        }
        slide.file = w[1];
        if (demos.empty()) {
            errors.push_back(where(name, lineNo) + "a slide before the first \"demo\" line");
            continue;
        }
        demos.back().slides.push_back(slide);
    }
    if (demos.empty() && errors.size() == before) errors.push_back(name + ": no demonstration");
    for (const DemoSource& d : demos)
        if (d.slides.empty()) errors.push_back(name + ": demonstration \"" + d.title + "\" has no slides");
    return errors.size() == before;
}

bool parseScreenSource(const std::string& text, const std::string& name, slides::ScreenImage& image, Errors& errors) {
    const std::size_t before = errors.size();
    const std::vector<std::string> lines = splitLines(text);
    if (static_cast<int>(lines.size()) > kRows)
        errors.push_back(where(name, kRows + 1) + "more than 25 lines");
    int attribute = kDefaultAttribute;
    for (int row = 0; row < kRows; ++row) {
        const std::string_view line = row < static_cast<int>(lines.size()) ? std::string_view(lines[static_cast<std::size_t>(row)]) : std::string_view();
        int column = 0;
        std::size_t at = 0;
        while (at < line.size()) {
            if (line[at] == '{') {
                if (at + 1 < line.size() && line[at + 1] == '{') {
                    at += 1;  // the second brace is the character
                } else {
                    const bool mark = at + 3 < line.size() && hexDigit(line[at + 1]) >= 0 &&
                                      hexDigit(line[at + 2]) >= 0 && line[at + 3] == '}';
                    if (!mark) {
                        errors.push_back(where(name, row + 1) + "{HH} with two hex digits, or {{, expected");
                        break;
                    }
                    // {1F} gives 1 * 16 + 15 = 31. A mark fills no cell, so it does not count
                    // towards the 80 columns.
                    attribute = hexDigit(line[at + 1]) * 16 + hexDigit(line[at + 2]);
                    at += 4;
                    continue;
                }
            }
            char32_t u = 0;
            const int length = platform::decodeUtf8(line.substr(at), u);
            std::uint8_t c = 0;
            if (length <= 0 || !platform::unicodeToCp437(u, c)) {
                errors.push_back(where(name, row + 1) + "a character the screen cannot show");
                break;
            }
            // Tested only once another character is at hand, so a full row of 80 passes, even with
            // a mark after it.
            if (column == kColumns) {
                errors.push_back(where(name, row + 1) + "longer than 80 characters");
                break;
            }
            // Each cell is two bytes, character then attribute: row 1, column 2 is cell 82, bytes
            // 164 and 165.
            const std::size_t cell = static_cast<std::size_t>(row * kColumns + column);
            image[2 * cell] = c;
            image[2 * cell + 1] = static_cast<std::uint8_t>(attribute);
            ++column;
            at += static_cast<std::size_t>(length);
        }
        // Runs after a break too, and for rows the file lacks, so all 2000 cells are written
        // whatever the source holds.
        for (; column < kColumns; ++column) {
            const std::size_t cell = static_cast<std::size_t>(row * kColumns + column);
            image[2 * cell] = ' ';
            image[2 * cell + 1] = static_cast<std::uint8_t>(attribute);
        }
    }
    return errors.size() == before;
}

std::vector<std::uint8_t> screenRecord(const slides::ScreenImage& image, int delay, int effect) {
    std::vector<std::uint8_t> r = slides::screenSlideRecord(image);
    // The delay overwrites the bytes at 6 and the effect byte 9 of the finished record. Both casts
    // rely on the upper limits parseDemoList checked, 65535 and 16.
    db::putLe16(r, 6, static_cast<std::uint32_t>(delay));
    r[9] = static_cast<std::uint8_t>(effect);
    return r;
}

bool compileGraphSource(const std::string& text, const std::string& name, int delay, std::vector<std::uint8_t>& record,
                        Errors& errors) {
    plotcode::SlideRecord buffer;
    plotcode::GraphBuilder builder(buffer);
    plotcode::CollectingPlotSink sink;
    int slideDelay = delay;
    const plotcode::CompileResult r =
        plotcode::compilePlotCode(splitLines(text), plotcode::GraphSetup{}, slideDelay, sink, builder);
    for (const plotcode::PlotMessage& m : sink.messages)
        errors.push_back(where(name, m.line) + m.message + (m.detail.empty() ? "" : ": " + m.detail));
    if (r.abandoned || r.dropped > 0 || !sink.messages.empty()) {
        // A graph can fail without a message; one is added here because main stops on a non-empty
        // error list and not on the result.
        if (sink.messages.empty()) errors.push_back(name + ": the graph does not fit a slide");
        return false;
    }
    record.assign(buffer.bytes.begin(), buffer.bytes.begin() + buffer.recordSize());
    return true;
}

}  // namespace qx::democ
