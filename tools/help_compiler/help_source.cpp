/*
 * Compiles help sources into one file image in two stages. A Parser takes a file line by line,
 * converts the text to CP437 and appends finished topics to a list that the caller shares between
 * files. buildHelpImage then needs that list complete, because it sorts the topics by number,
 * finds numbers used twice and lays out offsets and blocks. Problems go to a common error list;
 * parsing carries on after them, while the image is laid out only if the final checks add none.
 */
#include "help_source.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"

namespace qx::helpc {

namespace {

std::string at(const std::string& file, int line) { return file + ":" + std::to_string(line); }

std::string codePoint(char32_t u) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(u));
    return buf;
}

// Tabs are left in place so that toCp437 can report them.
std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// UTF-8 to CP437; false with a message naming the first character that has
// no form the help box can show.
bool toCp437(std::string_view in, std::string& out, std::string& problem) {
    out.clear();
    while (!in.empty()) {
        char32_t u = 0;
        int len = platform::decodeUtf8(in, u);
        if (len <= 0) {
            problem = "the text is not valid UTF-8";
            return false;
        }
        std::string shown(in.substr(0, static_cast<std::size_t>(len)));
        in.remove_prefix(static_cast<std::size_t>(len));
        if (u == '\t') {
            problem = "a tab character: indent with spaces";
            return false;
        }
        std::uint8_t c = 0;
        if (!platform::unicodeToCp437(u, c)) {
            problem = "character " + codePoint(u) + " (" + shown + ") has no CP437 form";
            return false;
        }
        // Control codes would act on the screen (7 rings the bell) instead of showing.
        if (c < 32) {
            problem = "character " + codePoint(u) + " (" + shown + ") is a control code in CP437";
            return false;
        }
        out += static_cast<char>(c);
    }
    return true;
}

bool parseNumber(std::string_view s, int& n) {
    // Four digits at most keep n from overflowing; 0007 passes as 7, and the range is left to the
    // caller. n may be changed even when the result is false.
    if (s.empty() || s.size() > 4) return false;
    n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return true;
}

// Calls f(line, number) for each line of `text`, numbered from 1.
template <typename F>
void forEachLine(std::string_view text, F f) {
    // A final newline starts no further line: "a\nb\n" makes two calls. A carriage return stays on
    // the line, for the callers' trimRight to drop.
    int number = 0;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        f(text.substr(0, nl), ++number);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
}

// A small state machine over the lines of one file. open_ says that current_ is collecting lines;
// skipping_ silences stray text after an error already reported. The last topic reaches topics_
// only through finish(). The objects behind the three references must outlive the parser.
class Parser {
public:
    Parser(const std::string& file, std::vector<SourceTopic>& topics, std::vector<std::string>& errors)
        : file_(file), topics_(topics), errors_(errors) {}

    void line(std::string_view raw, int number) {
        line_ = number;
        std::string_view s = trimRight(raw);
        if (!s.empty() && s.front() == '#') return;
        if (!s.empty() && s.front() == '@') {
            // Only the first @ is dropped, so @@home becomes the text @home and @#1 the text #1.
            if (s.size() >= 2 && (s[1] == '@' || s[1] == '#')) {
                text(s.substr(1));
                return;
            }
            directive(s);
            return;
        }
        text(s);
    }

    void finish() { closeTopic(); }

    // A whole file as one block: every line is text, none a directive.
    void block(std::string_view source, int number) {
        line_ = 1;
        if (number < 1 || number > MaxTopic) {
            error("a block needs a topic number from 1 to " + std::to_string(MaxTopic));
            return;
        }
        open(startTopic(number, true));
        forEachLine(source, [this](std::string_view raw, int n) {
            line_ = n;
            text(trimRight(raw));
        });
    }

private:
    SourceTopic startTopic(int number, bool raw) const {
        SourceTopic t;
        t.number = number;
        t.raw = raw;
        t.where = at(file_, line_);
        return t;
    }

    void open(SourceTopic t) {
        current_ = std::move(t);
        open_ = true;
        skipping_ = false;
        bodySeen_ = false;
    }

    void error(const std::string& message) { errors_.push_back(at(file_, line_) + ": " + message); }

    void directive(std::string_view s) {
        std::size_t end = s.find(' ');
        std::string_view word = s.substr(0, end);
        std::string_view rest = end == std::string_view::npos ? std::string_view{} : trimLeft(s.substr(end));
        if (word == "@topic" || word == "@block") {
            // Closed before the number is checked: after a bad number the lines below must not
            // join the topic above, and skipping_ drops them without a message each.
            closeTopic();
            bool raw = word == "@block";
            std::size_t numEnd = rest.find(' ');
            std::string_view num = rest.substr(0, numEnd);
            std::string_view title = numEnd == std::string_view::npos ? std::string_view{} : trimLeft(rest.substr(numEnd));
            int n = 0;
            if (!parseNumber(num, n) || n < 1 || n > MaxTopic) {
                error(std::string(word) + " needs a topic number from 1 to " + std::to_string(MaxTopic));
                skipping_ = true;
                return;
            }
            SourceTopic t = startTopic(n, raw);
            if (raw && !title.empty()) {
                error("@block takes a number only: its lines carry no title");
            } else if (!raw) {
                std::string converted, problem;
                if (title.empty()) error("@topic " + std::to_string(n) + " needs a title after the number");
                else if (!toCp437(title, converted, problem)) error(problem);
                else if (static_cast<int>(converted.size()) > MaxTextLine) error(tooLong(converted.size(), MaxTextLine));
                // Added even when the title was refused, possibly empty, so the first line stays
                // the title and the body is still checked.
                t.lines.push_back(converted);
            }
            open(std::move(t));
            return;
        }
        if (word == "@hidden") {
            // bodySeen_ turns true with any body line, even a blank one, so nothing may stand
            // between the two directives but # lines.
            if (!open_ || bodySeen_ || current_.hidden || !rest.empty())
                error("@hidden belongs on its own line right after the @topic line");
            else
                current_.hidden = true;
            return;
        }
        error("unknown directive " + std::string(word) + " (a text line starting with @ is written @@)");
    }

    static std::string tooLong(std::size_t n, int limit) {
        return "line of " + std::to_string(n) + " characters, more than " + std::to_string(limit);
    }

    void text(std::string_view s) {
        if (!open_) {
            // Blank lines may come before the first topic; the first stray text raises one error
            // and sets skipping_, so the rest stays quiet.
            if (s.empty() || skipping_) return;
            error("text before the first @topic");
            skipping_ = true;
            return;
        }
        bodySeen_ = true;
        std::string converted, problem;
        if (!toCp437(s, converted, problem)) {
            error(problem);
            return;
        }
        // The limit applies to the converted text, one byte a character, so an é that takes two
        // bytes in UTF-8 counts once.
        int limit = current_.raw ? MaxRawLine : MaxTextLine;
        if (static_cast<int>(converted.size()) > limit) {
            error(tooLong(converted.size(), limit));
            return;
        }
        current_.lines.push_back(std::move(converted));
    }

    void closeTopic() {
        if (!open_) return;
        // Blank lines that only separate topics in the source are not shown.
        std::size_t keep = current_.raw ? 0 : 1;
        while (current_.lines.size() > keep && current_.lines.back().empty()) current_.lines.pop_back();
        topics_.push_back(std::move(current_));
        current_ = SourceTopic{};
        open_ = false;
    }

    const std::string& file_;
    std::vector<SourceTopic>& topics_;
    std::vector<std::string>& errors_;
    SourceTopic current_;
    bool open_ = false;
    bool bodySeen_ = false;
    bool skipping_ = false;  // after an error that left no topic open
    int line_ = 0;
};

// Least significant byte first: 1000, or 0x3E8, becomes E8 03 00 00. The four bytes must exist
// already.
void putLe32(std::string& image, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) image[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

void parseHelpSource(std::string_view text, const std::string& fileName, std::vector<SourceTopic>& topics,
                     std::vector<std::string>& errors) {
    Parser parser(fileName, topics, errors);
    forEachLine(text, [&parser](std::string_view line, int number) { parser.line(line, number); });
    parser.finish();
}

void parseBlockFile(std::string_view text, const std::string& fileName, int number, std::vector<SourceTopic>& topics,
                    std::vector<std::string>& errors) {
    Parser parser(fileName, topics, errors);
    parser.block(text, number);
    parser.finish();
}

bool buildHelpImage(std::vector<SourceTopic> topics, std::string& image, std::vector<std::string>& errors) {
    std::size_t errorsBefore = errors.size();
    if (topics.empty()) errors.push_back("no topics: the help file would be empty");
    // Stable, so of two topics with one number the one parsed earlier comes first and the message
    // names it as the existing definition. Comparing neighbours is enough once sorted.
    std::stable_sort(topics.begin(), topics.end(),
                     [](const SourceTopic& a, const SourceTopic& b) { return a.number < b.number; });
    std::vector<std::string> blocks;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const SourceTopic& t = topics[i];
        if (i > 0 && topics[i - 1].number == t.number)
            errors.push_back(t.where + ": topic " + std::to_string(t.number) + " is already defined at " +
                             topics[i - 1].where);
        std::string block;
        for (const std::string& l : t.lines) {
            // Each line is stored as a length byte and its text, Hi as 02 48 69. The line limits
            // of the parser keep the length within one byte.
            block += static_cast<char>(l.size());
            block += l;
        }
        int limit = t.raw ? MaxRawBlock : MaxBlockBytes;
        if (static_cast<int>(block.size()) > limit)
            errors.push_back(t.where + ": topic " + std::to_string(t.number) + " takes " +
                             std::to_string(block.size()) + " bytes, more than " + std::to_string(limit));
        blocks.push_back(std::move(block));
    }
    // Returning here leaves image untouched.
    if (errors.size() != errorsBefore) return false;

    image.assign(TableBytes, '\0');
    // A 6-byte block at offset 1000 ends at 1010, and the padding below takes the image to 1020.
    std::size_t lastOffset = 0;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const std::string& block = blocks[i];
        lastOffset = image.size();
        // Number n has its slot at 4 * (n - 1), so topic 3 uses bytes 8 to 11, and unused numbers
        // keep offset 0. The number is not checked here; the parser lets only 1 to 250 through.
        putLe32(image, 4 * static_cast<std::size_t>(topics[i].number - 1), static_cast<std::uint32_t>(lastOffset));
        // A header of 4 bytes precedes the block: after a 300-byte block (size bytes 2C 01) whose
        // topic is at offset 1000, the next topic starts at 1304.
        image += '\0';
        image += topics[i].hidden ? '\1' : '\0';
        image += static_cast<char>(block.size() & 0xFF);
        image += static_cast<char>((block.size() >> 8) & 0xFF);
        image += block;
    }
    // The index reads a fixed 20 bytes at each topic; padding keeps that read
    // whole for a short last topic.
    if (image.size() < lastOffset + IndexReadBytes) image.resize(lastOffset + IndexReadBytes, '\0');
    return true;
}

}  // namespace qx::helpc
