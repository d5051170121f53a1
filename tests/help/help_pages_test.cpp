/*
 * Splits topics of known length into pages and compares each page in a short written form, so that
 * a case shows its page breaks at a glance.
 */
#include "help/help_pages.h"

#include <gtest/gtest.h>

namespace qx::help {
namespace {

std::vector<std::string> topic(int textLines) {
    std::vector<std::string> lines{"Title"};
    for (int i = 1; i <= textLines; ++i) lines.push_back('L' + std::to_string(i));
    return lines;
}

// A page as "first..last" of its text lines, with "+More" when it ends with the More line.
std::string describe(const HelpPage& p) {
    // The More line is left out of n, so a page with a title but no text reads "-".
    bool more = !p.lines.empty() && p.lines.back() == "More ... ";
    std::size_t n = p.lines.size() - (more ? 1 : 0);
    std::string s = n == 0 ? std::string("-") : p.lines.front() + ".." + p.lines[n - 1];
    return s + (more ? "+More" : "");
}

TEST(HelpPages, EighteenLinesAPageEachNextStartingWithTheLastOne) {
    struct Case {
        int textLines;
        std::vector<std::string> pages;
    } cases[] = {
        {0, {"-"}},
        {1, {"L1..L1"}},
        {18, {"L1..L18"}},
        {19, {"L1..L18+More", "L18..L19"}},
        {35, {"L1..L18+More", "L18..L35"}},
        {36, {"L1..L18+More", "L18..L35+More", "L35..L36"}},
        {40, {"L1..L18+More", "L18..L35+More", "L35..L40"}},
    };
    for (const Case& c : cases) {
        std::vector<HelpPage> pages = pageTopic(topic(c.textLines));
        std::vector<std::string> got;
        for (const HelpPage& p : pages) got.push_back(describe(p));
        EXPECT_EQ(got, c.pages) << c.textLines << " lines";
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages[0].title, "Title");
        for (std::size_t i = 1; i < pages.size(); ++i) EXPECT_EQ(pages[i].title, "") << "page " << i + 1;
        // 18 text lines and the More line.
        for (const HelpPage& p : pages) EXPECT_LE(p.lines.size(), 19u);
    }
    // Without even a title there is no page, while a title alone gives one empty page.
    EXPECT_TRUE(pageTopic({}).empty());
}

}  // namespace
}  // namespace qx::help
