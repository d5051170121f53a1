/*
 * Checks how typed text becomes numbers and how numbers become text, table by table. parseNumber
 * returns a value with an error position. parseNumberList reads several numbers from one text and
 * shows a message box at a bad word, which is why that test needs the platform's event queue. On
 * the way out, fixedText gives the plain rounded number, while intText and realText pad to a width
 * and add a blank.
 */
#include "ui/numbers.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/event_queue.h"
#include "platform/services.h"

namespace qx::ui {
namespace {

TEST(ParseNumber, TypedTexts) {
    struct Case {
        const char* typed;
        double value;
        // 0 means the text was read or rounded down to zero. Otherwise it counts from 1: the x of
        // "12x" is 3, and a text that stops too soon points one past its end, so "-" gives 2. A
        // number too large gives the text's length, 5 for 1E400.
        int errorPosition;
    };
    const Case cases[] = {
        {"$12.50", 12.5, 0},
        {".5", 0.5, 0},
        {"1.", 1, 0},
        {"1.E3", 1000, 0},
        {"1.e-2", 0.01, 0},
        {"12x", 0, 3},
        {"1,234.5", 1234.5, 0},
        {" \"-3\" ", -3, 0},
        {"+7", 7, 0},
        {"2.5e2", 250, 0},
        {"0.1", 0.1, 0},  // the nearest double, as any other reader gives it
        {"123456789012345678901234", 12345678901234567890.0, 0},  // cut to 20 characters
        {"1234567890123456789x", 0, 20},
        {"12345678901234567890x", 12345678901234567890.0, 0},  // the x lies past the cut
        {"", 0, 1},
        {"$", 0, 1},
        {".", 0, 1},
        {"-", 0, 2},
        {"-.5", 0, 2},
        {"1..", 0, 3},      // only one trailing "." goes
        {"1.5.2", 0, 4},
        {"1E", 0, 3},
        {"1.Ex", 0, 4},     // counted in the text as cleaned, not after the "0" went in
        {".5x", 0, 3},
        {"e5", 0, 1},
        {"1E39", 0, 4},     // beyond the largest 6-byte real
        {"1E-40", 0, 0},    // below the smallest: 0
        {"1E-400", 0, 0},
        {"1E400", 0, 5},
        {"-0", 0, 0},
        {"12\t", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ParsedNumber n = parseNumber(c.typed);
        EXPECT_EQ(n.value, c.value);
        // -0 equals 0 in the comparison above, so the sign has to be tested by itself.
        EXPECT_FALSE(n.value == 0 && std::signbit(n.value));  // no "-0" comes back
        EXPECT_EQ(n.errorPosition, c.errorPosition);
    }
}

TEST(ParseNumberList, StoresUntilTheFirstBadWord) {
    struct Case {
        const char* text;
        // Values are overwritten from the front, and the vector grows when needed. In "2 x 3" the
        // 2 is stored and x stops the reading, so the 3 is not stored and the second 1 stays.
        std::vector<double> before, after;
        int count;
        bool boxShown;
    };
    const Case cases[] = {
        {"1, 2 3", {}, {1, 2, 3}, 3, false},
        {" 4 ,, 5 ", {1, 1}, {4, 5}, 2, false},
        {"7", {1, 1}, {7, 1}, 1, false},  // a missing number keeps its default
        {"", {1, 1}, {1, 1}, 0, false},
        {"2 x 3", {1, 1}, {2, 1}, 1, true},
        {"$1.50 .25", {}, {1.5, 0.25}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::resetServices();
        // The services own the queue, so the pointer is fetched after the reset and not kept
        // across cases.
        auto* queue = dynamic_cast<platform::EventQueue*>(platform::services().input.get());
        ASSERT_NE(queue, nullptr);
        queue->pushKey(' ');  // answers the message box, if one comes
        std::vector<double> values = c.before;
        EXPECT_EQ(parseNumberList(c.text, values), c.count);
        EXPECT_EQ(values, c.after);
        // A message box swallows the queued key; finding it still there proves that no box came.
        EXPECT_EQ(queue->size(), c.boxShown ? 0u : 1u);
    }
    platform::resetServices();
}

TEST(NumberText, IntegersAndPadding) {
    struct Case {
        long long n;
        int width;
        // 42 at width 5 is three blanks, 42 and a closing blank; a negative width puts one blank
        // in front instead. zeroPad counts the sign, so -7 at width 3 is -07. Neither cuts a
        // number that is too long.
        const char* intText, *zeroPad;
    };
    const Case cases[] = {
        {42, 5, "   42 ", "00042"},
        {42, 1, "42 ", "42"},
        {42, 0, "42 ", "42"},
        {42, -5, " 42", "42"},
        {-7, 3, " -7 ", "-07"},
        {0, 2, " 0 ", "00"},
        {123456, 3, "123456 ", "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " width " << c.width);
        EXPECT_EQ(intText(c.n, c.width), c.intText);
        EXPECT_EQ(zeroPad(c.n, c.width), c.zeroPad);
    }
}

TEST(NumberText, Reals) {
    struct Case {
        double x;
        int decimals, width;
        // The second text is the first without its trailing decimal zeros, set right in the width
        // and followed by a blank: 3.14 at width 8 gets four blanks in front. Unlike intText,
        // realText cuts, so 123456.75 at width 5 leaves 12345.
        const char* fixed, *real;
    };
    const Case cases[] = {
        {12.5, 2, 0, "12.50", "12.5 "},
        {100, 0, 0, "100", "100 "},        // a whole number keeps its zeros
        {100, 2, 0, "100.00", "100 "},
        {12.5, 0, 0, "13", "13 "},         // halves go away from zero
        {-12.5, 0, 0, "-13", "-13 "},
        {2.675, 2, 0, "2.68", "2.68 "},    // as typed, not as the binary neighbour
        {0.1 + 0.2, 10, 0, "0.3000000000", "0.3 "},
        {0.125, 2, 0, "0.13", "0.13 "},
        {9.996, 2, 0, "10.00", "10 "},
        {-0.001, 2, 0, "0.00", "0 "},      // no "-0"
        {0, 3, 0, "0.000", "0 "},
        {0.0004, 3, 0, "0.000", "0 "},
        {0.0005, 3, 0, "0.001", "0.001 "},
        {0.5, 0, 0, "1", "1 "},
        {3.14159, 2, 8, "3.14", "    3.14 "},
        {123456.75, 2, 5, "123456.75", "12345 "},  // cut to the width
        {1e20, 1, 0, "100000000000000000000.0", "100000000000000000000 "},
        {1.5e-7, 9, 0, "0.000000150", "0.00000015 "},
        {-1234.5678, 3, 10, "-1234.568", " -1234.568 "},
        {5, -2, 0, "5", "5 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " decimals " << c.decimals << " width " << c.width);
        EXPECT_EQ(fixedText(c.x, c.decimals), c.fixed);
        EXPECT_EQ(realText(c.x, c.decimals, c.width), c.real);
    }
}

TEST(NumberText, StripZeros) {
    struct Case {
        const char* in, *out;
    };
    // 12.000 loses its dot along with the zeros, while a text of nothing but zeros keeps one.
    const Case cases[] = {{"12.500", "12.5"}, {"12.000", "12"}, {"0.000", "0"}, {"0", "0"},
                          {"000", "0"},       {"1.05", "1.05"}, {".0", "."},    {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(stripZeros(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace qx::ui
