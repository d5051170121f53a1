/*
 * Drives the date and time picker with scripted input: keys and clicks are queued first, then
 * pickDateTime consumes them until one confirms or cancels, and the tests check the result fields,
 * the bell count and the screen. Since the call blocks while the box is open, a picture of the
 * open box is taken through the saveScreenSlide hook, which Ctrl-L sets off. The table loops share
 * one fixture object, so each calls SetUp again before it queues a case's input.
 */
#include "ui/date_dialog.h"

#include <memory>

#include "platform/clock.h"
#include "ui/date_order.h"
#include "widget_fixture.h"

namespace qx::ui {
namespace {

using testing::WidgetTest;

// play only queues input, so it must come before the dialog call that consumes it. A script has to
// end the dialog itself, or the queue runs dry while the dialog still waits.
class DateDialogTest : public WidgetTest {
protected:
    // u/d/l/r arrows, E Enter, S Space, X Esc, digits as typed, k any other key
    // (it dismisses a message box).
    void play(const char* keys) {
        for (const char* p = keys; *p; ++p) {
            switch (*p) {
            case 'u': ext(Scan::Up); break;
            case 'd': ext(Scan::Down); break;
            case 'l': ext(Scan::Left); break;
            case 'r': ext(Scan::Right); break;
            case 'E': key(Ascii::Enter); break;
            case 'S': key(Ascii::Space); break;
            case 'X': key(Ascii::Esc); break;
            case 'k': key('x'); break;
            // Other characters go in unchanged, so the x of "1x2E" arrives as a non-digit between
            // two digits.
            default: key(static_cast<std::uint8_t>(*p)); break;
            }
        }
    }
    // Runs a date dialog at (10, 5) starting from `stored`.
    bool pickDate(const std::string& stored, bool usa, DateTimeFields& f) {
        // For a date, stored is both the starting value and the result: confirming overwrites it
        // with the chosen day, Esc with eight blanks. The date order is a global setting, so it
        // has to be set before the dialog opens.
        f.stored = stored;
        setUsaDates(usa);
        return pickDateTime(10, 5, DateTimeKind::Date, true, f);
    }
};

// Up lowers a field and Down raises it, wrapping inside that field without a carry into its
// neighbours. A day that does not exist is refused only when the dialog is asked to end, with a
// bell and a message box that takes one key.
TEST_F(DateDialogTest, DateKeys) {
    struct Case {
        const char* start; bool usa; const char* keys;
        bool confirmed; const char* stored; const char* display; int bells;
    };
    // Longest script, "dEkruuEkuE" from 31 January: Down gives February, Enter is refused, k
    // clears the message, Right goes to the day, two Ups give 29, Enter is refused again, k, Up
    // gives 28 and Enter confirms, hence two bells. A typed year pair lands in the 1900s, so 00
    // over 2000 means 1900 and 29 February fails. Blank starts expect 1 January 2000 from the
    // fixture's clock.
    const Case cases[] = {
        {"19940704", true, "uE", true, "19940604", "06/04/1994", 0},
        {"19940115", true, "uE", true, "19941215", "12/15/1994", 0},    // below the range: the maximum
        {"19941215", true, "dE", true, "19940115", "01/15/1994", 0},    // above the range: the minimum
        {"19940131", true, "rdE", true, "19940101", "01/01/1994", 0},   // the day range is 1 to 31
        {"19940701", true, "ruE", true, "19940731", "07/31/1994", 0},
        {"19940704", true, "rrrdS", true, "19940804", "08/04/1994", 0}, // Right wraps to the first field
        {"19940704", true, "luE", true, "19930704", "07/04/1993", 0},   // Left wraps to the year
        {"19940704", true, "rr95", true, "19950704", "07/04/1995", 0},  // two digits end the dialog
        {"19940704", true, "1225E", true, "19941225", "12/25/1994", 0}, // pairs move to the next field
        {"19940704", true, "13E", true, "19940704", "07/04/1994", 1},   // no month 13
        {"19940704", true, "1x2E", true, "19940704", "07/04/1994", 0},  // the pair must be in a row
        {"19940704", false, "uE", true, "19940703", "03/07/1994", 0},   // World: the day comes first
        {"19940704", false, "ruE", true, "19940604", "04/06/1994", 0},
        {"19940704", false, "3112E", true, "19941231", "31/12/1994", 0},
        {"19940131", true, "dEkruuEkuE", true, "19940228", "02/28/1994", 2},  // 31 and 29 February refused
        {"20000131", true, "dEkruuE", true, "20000229", "02/29/2000", 1},      // leap year
        {"19000228", true, "rdEkX", false, "        ", "  /  /    ", 1},      // 1900 is no leap year
        {"20000229", true, "rr00kX", false, "        ", "  /  /    ", 1},     // typed 1900 refused, dialog goes on
        {"19940704", true, "uX", false, "        ", "  /  /    ", 0},
        {"        ", true, "E", true, "20000101", "01/01/2000", 0},          // blank: today
        {"", false, "uE", true, "20000131", "31/01/2000", 0},
        {"16000301", true, "rrdE", true, "16010301", "03/01/1601", 0},
        {"16000301", true, "rdE", true, "16000302", "03/02/1600", 0},
        {"16000301", true, "rruEkX", false, "        ", "  /  /    ", 1},     // before March 1600
    };
    for (const Case& c : cases) {
        SetUp();
        play(c.keys);
        DateTimeFields f;
        // Counting from here keeps the check independent of bells rung earlier.
        int before = bells();
        EXPECT_EQ(pickDate(c.start, c.usa, f), c.confirmed) << c.start << " " << c.keys;
        EXPECT_EQ(f.stored, c.stored) << c.start << " " << c.keys;
        EXPECT_EQ(f.display, c.display) << c.start << " " << c.keys;
        EXPECT_EQ(bells() - before, c.bells) << c.start << " " << c.keys;
        // An empty queue shows that the dialog ended on the script's last key and no sooner, and
        // that a message box took just its one k.
        EXPECT_EQ(queue().size(), 0u) << c.start << " " << c.keys;
    }
}

// Time fields wrap like date fields: Down on second 59 gives 00 and leaves minute 59 alone. In
// "09301500E" the first three pairs fill hour, minute and second, and the fourth, 00, falls on the
// hour again, giving 003015.
TEST_F(DateDialogTest, TimeKeys) {
    struct Case { const char* start; const char* keys; bool confirmed; const char* stored; const char* display; int bells; };
    const Case cases[] = {
        {" ", "E", true, "120000", "12:00:00", 0},   // blank: the current time
        {"000000", "uE", true, "230000", "23:00:00", 0},
        {"235959", "ldE", true, "235900", "23:59:00", 0},
        {"235959", "dE", true, "005959", "00:59:59", 0},
        {"101010", "093015E", true, "093015", "09:30:15", 0},
        {"101010", "09301500E", true, "003015", "00:30:15", 0},  // after the seconds the hour again
        {"101010", "0930150E", true, "093015", "09:30:15", 0},   // a lone digit changes nothing
        {"101010", "24E", true, "101010", "10:10:10", 1},       // no hour 24
        {"101010", "r60E", true, "101010", "10:10:10", 1},
        {"101010", "uX", false, "      ", "  :  :  ", 0},
    };
    for (const Case& c : cases) {
        SetUp();
        play(c.keys);
        DateTimeFields f;
        f.stored = c.start;
        f.timeStored = "999999";  // a result left from before is not kept
        f.timeDisplay = "99:99:99";
        int before = bells();
        EXPECT_EQ(pickDateTime(10, 5, DateTimeKind::Time, true, f), c.confirmed) << c.start << " " << c.keys;
        EXPECT_EQ(f.timeStored, c.stored) << c.start << " " << c.keys;
        EXPECT_EQ(f.timeDisplay, c.display) << c.start << " " << c.keys;
        // A time dialog reads its start from stored but answers in timeStored and timeDisplay, so
        // stored must come back unchanged even after Esc.
        EXPECT_EQ(f.stored, c.start);
        EXPECT_EQ(bells() - before, c.bells) << c.start << " " << c.keys;
    }
}

// Down on day 31 wraps to 1 within December, so the result is 19991201 and not a day in 2000. The
// time part expects 235958 exactly, which relies on the clock standing still while the dialogs
// run.
TEST_F(DateDialogTest, StartsFromTheClockAtYearEnd) {
    platform::services().clock =
        std::make_unique<platform::VirtualClock>(platform::LocalTime{1999, 12, 31, 23, 59, 58, 0, 5});
    play("rdE");
    DateTimeFields f;
    f.stored = "        ";
    EXPECT_TRUE(pickDateTime(10, 5, DateTimeKind::Date, true, f));
    EXPECT_EQ(f.stored, "19991201");
    play("E");
    f.stored = "  ";
    EXPECT_TRUE(pickDateTime(10, 5, DateTimeKind::Time, true, f));
    EXPECT_EQ(f.timeStored, "235958");
}

TEST_F(DateDialogTest, DrawsTheFieldsInBothOrders) {
    // right is the box's last column: 32 for a date, 26 for a time, with the left edge at 10.
    // currentCol 11 is the blank before the first value, so the highlight must cover the padding
    // too; otherCol is the first digit of the second value.
    struct Case {
        DateTimeKind kind; bool usa; const char* start; int right;
        const char* values;  // row + 2, from col + 1 to right - 1
        const char* letters; // row + 3, from col + 1 to right - 1
        int currentCol, otherCol;
    };
    const Case cases[] = {
        {DateTimeKind::Date, true, "19940704", 32, " 07 (Jul)  04   1994 ", "        M\x19   D\x19    Y\x19", 11, 22},
        {DateTimeKind::Date, false, "19940704", 32, " 04   07 (Jul)  1994 ", "   D\x19        M\x19    Y\x19", 11, 17},
        {DateTimeKind::Time, true, "093015", 26, " 09   30   15  ", "   H\x19   M\x19   S\x19", 11, 17},
    };
    for (const Case& c : cases) {
        SetUp();
        std::string values, letters, arrows, top, bottom;
        std::uint8_t current = 0, other = 0, frame = 0;
        // Runs while the box is still on the screen; after pickDateTime returns, these cells have
        // been put back.
        shellHooks().saveScreenSlide = [&] {
            values = row(7, 11, c.right - 1);
            letters = row(8, 11, c.right - 1);
            arrows = row(6, 11, c.right - 1);
            top = row(5, 10, c.right);
            bottom = row(9, 10, c.right);
            current = attr(c.currentCol, 7);
            other = attr(c.otherCol, 7);
            frame = attr(10, 5);
        };
        // Ctrl-L has to precede Esc, or the box closes before the hook can copy it.
        key(Ascii::ctrl('L'));
        key(Ascii::Esc);
        DateTimeFields f;
        f.stored = c.start;
        setUsaDates(c.usa);
        pickDateTime(10, 5, c.kind, true, f);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(letters, c.letters);
        std::string up = letters;
        // Derives the expected top arrow row from the letter row: each down arrow becomes an up
        // arrow in the same column, and the letters become blanks.
        for (char& ch : up) ch = ch == '\x19' ? '\x18' : ' ';
        EXPECT_EQ(arrows, up);
        EXPECT_EQ(static_cast<std::uint8_t>(top.front()), 218);
        EXPECT_EQ(static_cast<std::uint8_t>(top.back()), 191);
        EXPECT_EQ(static_cast<std::uint8_t>(bottom.back()), 217);
        EXPECT_EQ(current, color(Role::Choice));
        EXPECT_EQ(other, color(Role::Menu));
        EXPECT_EQ(frame, color(Role::Border));
        // The screen comes back.
        EXPECT_EQ(row(7, 10, c.right), std::string(static_cast<std::size_t>(c.right - 9), '\0'));
    }
}

// Each click is column, row and button, where 2 is the right button. A left click picks the field
// by its column and the action by its row.
TEST_F(DateDialogTest, MouseOnArrowsAndValues) {
    // USA date at (10, 5): month zone 11-20, day 21-25, year 26-31; rows 5-9.
    struct Case { std::vector<std::array<int, 3>> clicks; const char* keys; const char* stored; int bells; };
    const Case cases[] = {
        {{{22, 6, 1}}, "E", "19940703", 0},             // up-arrow row of the day lowers it
        {{{22, 8, 1}, {22, 8, 1}}, "E", "19940706", 0}, // down-arrow row raises it
        {{{28, 7, 1}}, "uE", "19930704", 0},            // value row makes the year current
        {{{12, 6, 1}, {1, 1, 2}}, "", "19940604", 0},   // the right button ends as Enter
        {{{50, 7, 1}, {28, 5, 1}}, "uE", "19930704", 1}, // outside the box: bell; frame row selects only
    };
    for (const Case& c : cases) {
        SetUp();
        // Clicks are queued ahead of the keys, so a following u acts on the field the clicks made
        // current: after a click on the year it turns 1994 into 1993.
        for (const auto& k : c.clicks) click(k[0], k[1], k[2]);
        play(c.keys);
        DateTimeFields f;
        int before = bells();
        EXPECT_TRUE(pickDate("19940704", true, f));
        EXPECT_EQ(f.stored, c.stored);
        EXPECT_EQ(bells() - before, c.bells);
    }
}

// A box that would cross the screen edge is moved back inside. A date box spans 23 columns and 5
// rows, so column 70 becomes 80 - 22 = 58 and row 24 becomes 25 - 4 = 21; a time box spans 17
// columns, giving 64. Row 0 is raised to 1.
TEST_F(DateDialogTest, PlacementRestoreAndZones) {
    struct Case { int col, row; DateTimeKind kind; int left, top, right; };
    const Case cases[] = {
        {10, 24, DateTimeKind::Date, 10, 21, 32},
        {70, 3, DateTimeKind::Date, 58, 3, 80},
        {70, 0, DateTimeKind::Time, 64, 1, 80},
    };
    for (const Case& c : cases) {
        SetUp();
        mouseZones().count = 2;
        mouseZones().firstRow = 3;
        key(Ascii::Esc);
        DateTimeFields f;
        f.stored = "19940704";
        // With false as the fourth argument the box stays on the screen after the call, which is
        // why its corners can still be read below.
        pickDateTime(c.col, c.row, c.kind, false, f);
        EXPECT_EQ(screen().charAt(c.left, c.top), 218) << c.col << "," << c.row;
        EXPECT_EQ(screen().charAt(c.right, c.top + 4), 217) << c.col << "," << c.row;
        EXPECT_EQ(mouseZones().count, 2);
        EXPECT_EQ(mouseZones().firstRow, 3);
    }
}

}  // namespace
}  // namespace qx::ui
