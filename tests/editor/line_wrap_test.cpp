/*
 * Checks how a line too long for 80 columns is broken into pieces. A helper builds lines with
 * break characters at known columns, and a table pairs each line with the expected result and
 * pieces. Each piece after the first starts with '&', which uses up one of its 80 columns.
 */
#include "editor/line_wrap.h"

#include <gtest/gtest.h>

namespace qx::editor {
namespace {

// A line of `length` characters "a".."z" repeated, with blanks at the given columns.
std::string lineWithBlanks(int length, std::initializer_list<int> blanks, char blank = ' ') {
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>('a' + i % 26);
    // Columns count from 1 and must lie within length, since the index is not checked.
    for (int col : blanks) s[static_cast<std::size_t>(col - 1)] = blank;
    return s;
}

TEST(LineWrapTest, BreaksAtTheLastBlankUpToColumnEighty) {
    const std::string l150 = lineWithBlanks(150, {70, 130});
    const std::string under = lineWithBlanks(130, {65, 75}, '_');
    struct Case {
        const char* what;
        std::string line;
        // False when a rest of more than 80 characters has no break from column 60 to 80. Pieces
        // cut before that point stay in the list, as the last row shows.
        bool ok;
        std::vector<std::string> pieces;
    } cases[] = {
        {"150 characters with blanks at 70 and 130 give three lines", l150, true,
         {l150.substr(0, 70), '&' + l150.substr(70, 60), '&' + l150.substr(130)}},
        {"an underscore breaks too, the last one counts", under, true, {under.substr(0, 75), '&' + under.substr(75)}},
        {"80 characters stay whole", lineWithBlanks(80, {}), true, {lineWithBlanks(80, {})}},
        {"a break before column 60 is none", lineWithBlanks(121, {59}), false, {}},
        {"a break at column 60 is taken", lineWithBlanks(121, {60}), true,
         {lineWithBlanks(121, {60}).substr(0, 60), '&' + lineWithBlanks(121, {60}).substr(60)}},
        {"the second piece without a break stops", lineWithBlanks(200, {80}), false,
         {lineWithBlanks(200, {80}).substr(0, 80)}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces;
        EXPECT_EQ(wrapLongLine(c.line, pieces), c.ok) << c.what;
        EXPECT_EQ(pieces, c.pieces) << c.what;
        for (const std::string& p : pieces) EXPECT_LE(p.size(), 80u) << c.what;
    }
}

}  // namespace
}  // namespace qx::editor
