// How the lines of an import file become tokens in each layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/ascii_tokens.h"

namespace qx::exchange {
namespace {

using Lines = std::vector<std::string>;
using Tokens = std::vector<std::vector<std::string>>;

Tokens tokensOf(AsciiLayout layout, const Lines& lines, std::vector<int> widths = {}) {
    std::size_t at = 0;
    // Hands out one line per call and returns false after the last. The position lives outside the
    // lambda so that it survives between calls, and the line is a copy that the tokenizer may
    // change.
    AsciiTokenizer t(layout, std::move(widths), [&](std::string& line) {
        if (at >= lines.size()) return false;
        line = lines[at++];
        return true;
    });
    Tokens out;
    std::vector<std::string> tokens;
    while (t.next(tokens)) out.push_back(tokens);
    return out;
}

struct Case {
    const char* what;
    AsciiLayout layout;
    Lines lines;
    Tokens expected;
};

// A quoted cell may run over a line end, which becomes \r in the token, so two lines can give one
// record. In the Blank layout a separating comma switches the following lines to commas too: after
// "3, 4 5,6" the line "7 8" is a single token.
TEST(AsciiTokens, Layouts) {
    const std::string longValue(300, 'x');
    const Case cases[] = {
        {"comma", AsciiLayout::Comma, {"NAME,AGE", "Bob,42"}, {{"NAME", "AGE"}, {"Bob", "42"}}},
        {"empty cell keeps columns", AsciiLayout::Comma, {"A,,C"}, {{"A", "", "C"}}},
        {"trailing comma", AsciiLayout::Comma, {"A, "}, {{"A", ""}}},
        {"spaces before and after", AsciiLayout::Comma, {"  NAME ,  AGE  "}, {{"NAME", "AGE"}}},
        {"empty line", AsciiLayout::Comma, {""}, {{}}},
        {"quoted comma", AsciiLayout::Comma, {"\"Smith, John\",7"}, {{"Smith, John", "7"}}},
        {"after the quote", AsciiLayout::Comma, {"\"ab\"cd,e"}, {{"abcd", "e"}}},
        {"doubled quote", AsciiLayout::Comma, {"\"say \"\"hi\"\"\",1"}, {{"say \"hi\"", "1"}}},
        {"quoted line end", AsciiLayout::Comma, {"\"one", "two\",3", "4"}, {{"one\rtwo", "3"}, {"4"}}},
        {"quote open at the end", AsciiLayout::Comma, {"\"one"}, {{"one"}}},
        {"long token cut", AsciiLayout::Comma, {longValue + ",1"}, {{std::string(255, 'x'), "1"}}},
        {"blank", AsciiLayout::Blank, {"1   2 3  "}, {{"1", "2", "3"}}},
        {"blank quoted", AsciiLayout::Blank, {"\"a b\" c"}, {{"a b", "c"}}},
        {"blank turns comma", AsciiLayout::Blank, {"1 2", "3, 4 5,6", "7 8"}, {{"1", "2"}, {"3", "4 5", "6"}, {"7 8"}}},
        {"blank then comma after a space", AsciiLayout::Blank, {"1 ,2"}, {{"1", "2"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(tokensOf(c.layout, c.lines), c.expected) << c.what;
}

TEST(AsciiTokens, FixedWidths) {
    // From "Bob42 7.5extra" the widths take "Bob", "42" and " 7.5", and the rest is dropped. A
    // short line gives fewer tokens, an empty one none. Blanks in a filled field stay, as in "Al
    // ", while a field of blanks only becomes empty.
    const std::vector<int> widths = {3, 2, 4};
    EXPECT_EQ(tokensOf(AsciiLayout::Fixed, {"Bob42 7.5extra", "Al 1", "", "   12"}, widths),
              (Tokens{{"Bob", "42", " 7.5"}, {"Al ", "1"}, {}, {"", "12"}}));
}

}  // namespace
}  // namespace qx::exchange
