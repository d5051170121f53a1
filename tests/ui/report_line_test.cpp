/*
 * Checks the functions that append text, integers and reals to one report line. That line is
 * shared state: each call adds to what earlier calls left, and lineClear() starts it afresh. The
 * cases therefore hold functions instead of finished strings, so that building happens after the
 * clear.
 */
#include "ui/report_line.h"

#include <functional>

#include <gtest/gtest.h>

namespace qx::ui {
namespace {

TEST(ReportLine, BuildsColumns) {
    struct Case {
        const char* name;
        std::function<void()> build;
        std::string line;
    };
    // An integer gets a separating blank unless the line is empty or already ends in one: "N" and
    // "N " both give "N    12" at width 5. A real gets a blank after it instead. An integer too
    // wide for its field is printed whole, but a real is cut as text, so 123456.5 at width 4
    // leaves "1234".
    const Case cases[] = {
        {"left text is padded", [] { lineAddText("Age", 6, false); }, "Age   "},
        {"left text is cut", [] { lineAddText("Education", 4, false); }, "Educ"},
        {"right text is padded", [] { lineAddText("Age", 6, true); }, "   Age"},
        {"right text is never cut", [] { lineAddText("Education", 4, true); }, "Education"},
        {"no width: as it is", [] { lineAddText("Age", 0, false); }, "Age"},
        {"int after a label", [] { lineAddInt("N", 12, 5); }, "N    12"},
        {"int after a blank", [] { lineAddInt("N ", 12, 5); }, "N    12"},
        {"int at line start", [] { lineAddInt("", 12, 4); }, "  12"},
        {"int without width", [] { lineAddInt("Count", 3, 0); }, "Count 3 "},
        {"int wider than its width", [] { lineAddInt("", 123456, 3); }, "123456"},
        {"ints in a row",
         [] {
             lineAddText("Yes", 5, false);
             lineAddInt("", 10, 4);
             lineAddInt("", 7, 4);
         },
         "Yes    10    7"},  // the second number gets its separating blank
        {"real keeps zeros", [] { lineAddReal("Mean", 12.5, 8, 2, 0); }, "Mean   12.50 "},
        {"real kind 1", [] { lineAddReal("", 0.25, 6, 2, 1); }, " +0.25 "},
        {"real kind 1 negative", [] { lineAddReal("", -0.25, 6, 2, 1); }, " -0.25 "},
        {"real kind 2", [] { lineAddReal("r=", 0.5, 0, 3, 2); }, "r=0.5 "},
        {"many decimals", [] { lineAddReal("", 1.0 / 3, 0, 12, 0); }, "0.333333 "},
        {"many decimals stripped", [] { lineAddReal("", 0.25, 0, 9, 0); }, "0.25 "},
        {"real cut to width", [] { lineAddReal("", 123456.5, 4, 1, 0); }, "1234 "},
        {"255 at most",
         [] {
             // The 250 letters, a separating blank and the eight-wide number would make 259
             // characters. The line stops at 255, which leaves two blanks and "123".
             lineAddText(std::string(250, 'a'), 0, false);
             lineAddInt("", 1234567, 8);
         },
         std::string(250, 'a') + "  123"},
        {"clear empties the line",
         [] {
             lineAddText("gone", 4, false);
             lineClear();
             lineAddText("kept", 4, false);
         },
         "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, each case would start with the previous case's text.
        lineClear();
        c.build();
        EXPECT_EQ(reportLine(), c.line);
    }
    lineClear();
    EXPECT_EQ(reportLine(), "");
}

}  // namespace
}  // namespace qx::ui
