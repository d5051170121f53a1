// The report viewer fed line by line as reports feed it: paging, scrolling
// back, panning with frozen columns, fixed title and header lines, the
// bounded scroll-back store, and the hand-over to an output channel.
#include <cstdio>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "devices/report_viewer.h"
#include "devices/report_viewer_buffer.h"
#include "ui/report_line.h"

namespace qx::devices {
namespace {

using testing::DeviceTest;
namespace Scan = ui::Scan;
namespace Ascii = ui::Ascii;

// "Line 007 " and then a ruler ("a123456789b1...") up to `width` characters,
// so every column of every line can be told apart.
std::string numbered(int n, int width = 120) {
    char head[24];
    std::snprintf(head, sizeof head, "Line %03d ", n);
    std::string s = head;
    for (int col = static_cast<int>(s.size()) + 1; static_cast<int>(s.size()) < width; ++col)
        s += col % 10 == 0 ? static_cast<char>('a' + col / 10 - 1) : static_cast<char>('0' + col % 10);
    return s.substr(0, static_cast<std::size_t>(width));
}

std::string rowOf(const std::string& screen, int row) { return screen.substr(static_cast<std::size_t>(row - 1) * 81, 80); }

class ReportViewerTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        resetReportViewer();
    }
    // A clean start for the next case of a table, in the same directory.
    void freshCase() {
        resetOutputChannel();
        rec->queue = platform::EventQueue{};
        rec->screens.clear();
        rec->attrs.clear();
        rec->before.clear();
        ui::resetInput();
        resetReportViewer();
        for (const char* f : {"test.TXT", "out.TXT"}) std::filesystem::remove(dir / f);
    }
    bool add(const std::string& text, int mode = ViewerBody) {
        ui::lineClear();
        ui::lineAddText(text, 0, false);
        return viewerStep(mode);
    }
    // Feeds lines 1..n until the viewer says stop, then ends the report
    // unless it stopped; returns how many lines were taken.
    int feed(int n, int width = 120, int endMode = ViewerEndClose) {
        for (int i = 1; i <= n; ++i)
            if (add(numbered(i, width))) return i;
        viewerStep(endMode);
        return n;
    }
    // The screen as it stood when the viewer read its last key.
    std::string lastScreen() const { return rec->screens.back(); }
    void queueKeys(const std::vector<ui::KeyEvent>& keys) {
        for (const ui::KeyEvent& k : keys) rec->queue.pushKey(k.code, k.extended);
    }
};

ui::KeyEvent plain(std::uint8_t c) { return {c, 0, false}; }
ui::KeyEvent extended(std::uint8_t c) { return {c, 0, true}; }

TEST_F(ReportViewerTest, TwentyFiveLinesFillTheScreenThenEnterAndPgDn) {
    key(Ascii::Enter);
    ext(Scan::PgDn);
    key(Ascii::Esc);
    viewerStep(ViewerStartWithPrint);
    EXPECT_EQ(feed(25, 40), 25);
    EXPECT_EQ(viewerState(), ViewerFinished);
    // Three waits: after line 22, after line 23, and at the end.
    ASSERT_EQ(rec->screens.size(), 3u);
    const std::string& full = rec->screens[0];
    EXPECT_EQ(rowOf(full, 2).substr(0, 9), "Line 001 ");
    EXPECT_EQ(rowOf(full, 23).substr(0, 9), "Line 022 ");
    EXPECT_EQ(rowOf(full, 25).substr(49, 8), "More ...");
    EXPECT_EQ(rowOf(rec->screens[1], 2).substr(0, 9), "Line 002 ");
    EXPECT_EQ(rowOf(rec->screens[1], 23).substr(0, 9), "Line 023 ");
    EXPECT_EQ(rowOf(rec->screens[2], 2).substr(0, 9), "Line 004 ");
    EXPECT_EQ(rowOf(rec->screens[2], 23).substr(0, 9), "Line 025 ");
    // The end of the report takes the notice away.
    EXPECT_EQ(rowOf(rec->screens[2], 25).substr(0, 72), std::string(72, ' '));
}

TEST_F(ReportViewerTest, KeysWhileWaiting) {
    struct Case {
        const char* what;
        std::vector<ui::KeyEvent> keys;  // Esc follows
        int taken;                       // lines the report got out before it stopped
        const char* row2;
        const char* row23;
    } cases[] = {
        {"Enter brings one line", {plain(Ascii::Enter)}, 23, "Line 002 ", "Line 023 "},
        {"Space too", {plain(' ')}, 23, "Line 002 ", "Line 023 "},
        {"Down too", {extended(Scan::Down)}, 23, "Line 002 ", "Line 023 "},
        {"P acts as Down", {plain('p')}, 23, "Line 002 ", "Line 023 "},
        {"PgDn adds 18 lines without waiting", {extended(Scan::PgDn)}, 41, "Line 020 ", "Line 041 "},
        {"Q acts as PgDn", {plain('Q')}, 41, "Line 020 ", "Line 041 "},
        {"Up goes back one line", {extended(Scan::PgDn), extended(Scan::Up)}, 41, "Line 019 ", "Line 040 "},
        {"H acts as Up", {extended(Scan::PgDn), plain('h')}, 41, "Line 019 ", "Line 040 "},
        {"PgUp goes back 18 lines", {extended(Scan::PgDn), extended(Scan::PgUp)}, 41, "Line 002 ", "Line 023 "},
        {"I acts as PgUp", {extended(Scan::PgDn), plain('I')}, 41, "Line 002 ", "Line 023 "},
        {"PgUp stops at the first line", {extended(Scan::PgDn), extended(Scan::PgUp), extended(Scan::PgUp)}, 41,
         "Line 001 ", "Line 022 "},
        {"forward after going back shows stored lines first",
         {extended(Scan::PgDn), extended(Scan::PgUp), plain(Ascii::Enter)}, 41, "Line 003 ", "Line 024 "},
        {"Up at the first line does nothing", {extended(Scan::Up)}, 22, "Line 001 ", "Line 022 "},
        {"Right pans 12 columns", {extended(Scan::Right)}, 22, "23456789b", "23456789b"},
        {"M acts as Right", {plain('m')}, 22, "23456789b", "23456789b"},
        {"Left goes back to the start", {extended(Scan::Right), extended(Scan::Left)}, 22, "Line 001 ", "Line 022 "},
        {"K acts as Left", {extended(Scan::Right), plain('K')}, 22, "Line 001 ", "Line 022 "},
    };
    for (const Case& c : cases) {
        freshCase();
        queueKeys(c.keys);
        key(Ascii::Esc);
        viewerStep(ViewerStartWithPrint);
        EXPECT_EQ(feed(50), c.taken) << c.what;
        EXPECT_EQ(viewerState(), ViewerFinished) << c.what;
        EXPECT_EQ(rowOf(lastScreen(), 2).substr(0, 9), std::string(c.row2).substr(0, 9)) << c.what;
        EXPECT_EQ(rowOf(lastScreen(), 23).substr(0, 9), std::string(c.row23).substr(0, 9)) << c.what;
        EXPECT_EQ(unreadKeys(), 0u) << c.what;
    }
}

TEST_F(ReportViewerTest, LeavingKeysStopTheReport) {
    struct Case {
        const char* what;
        ui::KeyEvent key;
    } cases[] = {
        {"Esc", plain(Ascii::Esc)}, {"F1", extended(Scan::F1)}, {"X", plain('X')}, {"x", plain('x')},
    };
    for (const Case& c : cases) {
        freshCase();
        queueKeys({c.key});
        viewerStep(ViewerStart);
        EXPECT_EQ(feed(50), 22) << c.what;
        EXPECT_EQ(viewerState(), ViewerFinished) << c.what;
        // Once stopped, more lines are refused at once.
        EXPECT_TRUE(add("more")) << c.what;
    }
}

TEST_F(ReportViewerTest, ClicksOnTheBarActAsTheirTitles) {
    struct Case {
        const char* what;
        int col;  // on row 1
        const char* row23;
    } cases[] = {
        {"PgDn title", 40, "Line 041 "},
        {"down arrow title", 19, "Line 023 "},
        {"a click off the titles does nothing", 70, "Line 022 "},
    };
    for (const Case& c : cases) {
        freshCase();
        rec->queue.pushClick(c.col, 1);
        key(Ascii::Esc);
        viewerStep(ViewerStartWithPrint);
        feed(50);
        EXPECT_EQ(rowOf(lastScreen(), 23).substr(0, 9), c.row23) << c.what;
    }
    // "F1-eXit" ends the view.
    rec->queue.pushClick(3, 1);
    viewerStep(ViewerStartWithPrint);
    EXPECT_EQ(feed(50), 22);
    EXPECT_EQ(viewerState(), ViewerFinished);
}

TEST_F(ReportViewerTest, BarTitlesWithAndWithoutPrinting) {
    viewerStep(ViewerStartWithPrint);
    std::string withPrint = rowOf(testing::screenText(), 1);
    const std::string titles = " F1-eXit     \x18    \x19    \x1a    \x1b   PgUp  PgDn  pRint";
    EXPECT_EQ(withPrint.substr(0, titles.size() + 1), titles + " ");
    viewerStep(ViewerStart);
    EXPECT_EQ(rowOf(testing::screenText(), 1).substr(44, 6), "      ");
}

TEST_F(ReportViewerTest, FrozenColumnsStayWhileTheRestPans) {
    const std::string line = numbered(1);
    struct Case {
        int frozen;
        std::vector<ui::KeyEvent> keys;
        std::string shown;
    } cases[] = {
        {0, {extended(Scan::Right), extended(Scan::Right)}, line.substr(23, 80)},
        {10, {extended(Scan::Right), extended(Scan::Right)}, line.substr(0, 10) + line.substr(34, 70)},
        {0, {extended(Scan::Right), extended(Scan::Right), extended(Scan::Left)}, line.substr(0, 80)},
        {10, {extended(Scan::Right), extended(Scan::Right), extended(Scan::Left)}, line.substr(0, 80)},
        {10, {}, line.substr(0, 80)},
    };
    for (const Case& c : cases) {
        freshCase();
        queueKeys(c.keys);
        key(Ascii::Esc);
        viewerStep(ViewerStartWithPrint);
        setFrozenColumns(c.frozen);
        feed(22, 120);
        std::string row = rowOf(lastScreen(), 2);
        EXPECT_EQ(row.substr(0, c.shown.size()), c.shown) << "frozen " << c.frozen << ", keys " << c.keys.size();
        EXPECT_EQ(row.substr(c.shown.size()), std::string(80 - c.shown.size(), ' ')) << "frozen " << c.frozen;
    }
}

TEST_F(ReportViewerTest, PanningStopsAt250) {
    std::vector<ui::KeyEvent> rights(25, extended(Scan::Right));
    queueKeys(rights);
    key(Ascii::Esc);
    viewerStep(ViewerStartWithPrint);
    for (int i = 1; i <= 22; ++i) add(std::string(249, '.') + "AB" + std::to_string(i));
    EXPECT_EQ(rowOf(lastScreen(), 2).substr(0, 4), "AB1 ");
}

TEST_F(ReportViewerTest, TitleAndColumnHeaderLinesStayOnTheirRows) {
    const std::string header = "HEADER " + numbered(0).substr(7);
    key(Ascii::Enter);  // 20 body rows are full: one more line
    ext(Scan::PgDn);
    ext(Scan::Right);
    key(Ascii::Esc);
    viewerStep(ViewerStartWithPrint);
    add("TITLE LINE", ViewerTitle);
    add(header, ViewerColumnHeader);
    EXPECT_EQ(feed(60), 38);
    ASSERT_EQ(rec->screens.size(), 4u);
    // Body rows 4..23 hold 20 lines; the page is 20 - firstScrollRow = 16 lines.
    const std::string& full = rec->screens[0];
    EXPECT_EQ(rowOf(full, 2).substr(0, 10), "TITLE LINE");
    EXPECT_EQ(rowOf(full, 3), header.substr(0, 80));
    EXPECT_EQ(rowOf(full, 4).substr(0, 9), "Line 001 ");
    EXPECT_EQ(rowOf(full, 23).substr(0, 9), "Line 020 ");
    const std::string& paged = rec->screens[2];
    EXPECT_EQ(rowOf(paged, 2).substr(0, 10), "TITLE LINE");
    EXPECT_EQ(rowOf(paged, 3), header.substr(0, 80));
    EXPECT_EQ(rowOf(paged, 4).substr(0, 9), "Line 019 ");
    EXPECT_EQ(rowOf(paged, 23).substr(0, 9), "Line 038 ");
    // Right moves the header with the body; the title stays as it was drawn.
    const std::string& panned = rec->screens[3];
    EXPECT_EQ(rowOf(panned, 2).substr(0, 10), "TITLE LINE");
    EXPECT_EQ(rowOf(panned, 3), header.substr(11, 80));
    EXPECT_EQ(rowOf(panned, 23), numbered(38).substr(11, 80));
}

TEST_F(ReportViewerTest, ThreeHundredLongLinesDropTheEarliest) {
    // Paging to the end, then far back: the oldest line still stored shows.
    for (int i = 0; i < 15; ++i) ext(Scan::PgDn);
    for (int i = 0; i < 20; ++i) ext(Scan::PgUp);
    key(Ascii::Esc);
    viewerStep(ViewerStartWithPrint);
    EXPECT_EQ(feed(300, 80), 300);
    ASSERT_EQ(rec->screens.size(), 36u);
    // The end of the report: waits at 22, 41, ... 288, then the last 12 lines.
    EXPECT_EQ(rowOf(rec->screens[15], 23).substr(0, 9), "Line 300 ");
    std::string top = rowOf(lastScreen(), 2);
    ASSERT_EQ(top.substr(0, 5), "Line ");
    int oldest = std::stoi(top.substr(5, 3));
    // 12000 bytes hold at most 146 lines of 80 characters (82 bytes each);
    // a drop takes at least 500 bytes but less than 500 + 82, so at least
    // (12000 - 82 - 582) / 82 = 138 lines remain.
    EXPECT_GE(oldest, 300 - 146 + 1);
    EXPECT_LE(oldest, 300 - 138 + 1);
    EXPECT_EQ(rowOf(lastScreen(), 3).substr(0, 9), numbered(oldest + 1).substr(0, 9));
    // The last PgUps found nothing more to show.
    EXPECT_EQ(rec->screens[rec->screens.size() - 2], lastScreen());
}

TEST_F(ReportViewerTest, PrintKeyOpensAChannelOnlyWithPrinting) {
    struct Case {
        int startMode;
        int state;
        bool open;
    } cases[] = {{ViewerStartWithPrint, ViewerPrintRequested, true}, {ViewerStart, ViewerFinished, false}};
    for (const Case& c : cases) {
        freshCase();
        key('r');
        if (c.open) {
            key(Ascii::Enter);  // "Save to file"
            key(Ascii::Enter);  // the name as offered
        } else {
            key(Ascii::Esc);
        }
        viewerStep(c.startMode);
        EXPECT_EQ(feed(40), 22) << c.startMode;
        EXPECT_EQ(viewerState(), c.state) << c.startMode;
        EXPECT_EQ(channelOpen(), c.open) << c.startMode;
        if (c.open) {
            EXPECT_EQ(outputChannel().fileName, "test.TXT");
            // The report goes once more, into the channel; the end closes it.
            viewerStep(ViewerStartWithPrint);
            EXPECT_EQ(feed(40), 40);
            EXPECT_EQ(viewerState(), ViewerFinished);
            EXPECT_FALSE(channelOpen());
            std::string expected;
            for (int i = 1; i <= 40; ++i) expected += numbered(i) + "\r\n";
            EXPECT_EQ(slurp(dir / "test.TXT"), expected);
        }
    }
}

TEST_F(ReportViewerTest, EscWhileSendingClosesTheChannel) {
    struct Case {
        const char* what;
        std::vector<ui::KeyEvent> keys;
        int taken;
        int state;
    } cases[] = {
        {"Esc stops at the line it came after", {plain(Ascii::Esc)}, 1, ViewerStoppedSending},
        {"other keys are passed over", {plain('a'), extended(Scan::Down), plain(Ascii::Esc)}, 3, ViewerStoppedSending},
        {"without keys every line goes out", {}, 30, ViewerFinished},
    };
    for (const Case& c : cases) {
        freshCase();
        put(dir / "out.TXT", "");
        std::string name = "out.TXT";
        bool confirmed = true;
        ASSERT_TRUE(chooseOutput(1, ".TXT", name, confirmed));
        queueKeys(c.keys);
        viewerStep(ViewerStartWithPrint);
        EXPECT_EQ(feed(30), c.taken) << c.what;
        EXPECT_EQ(viewerState(), c.state) << c.what;
        EXPECT_FALSE(channelOpen()) << c.what;
        std::string expected;
        for (int i = 1; i <= c.taken; ++i) expected += numbered(i) + "\r\n";
        EXPECT_EQ(slurp(dir / "out.TXT"), expected) << c.what;
    }
}

// R in a viewer waiting after 22 of 40 lines prints the report; the printer
// fails at line 31 and No gives it up. The viewer comes back as it was when
// R was pressed (the print pass echo scrolled over its bar and status row),
// and the lines the print pass went through are there to scroll to.
TEST_F(ReportViewerTest, APrinterDroppedUnderThePrintPassGivesTheViewBack) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    outputChannel().printerType = LaserJet2;
    ui::writeAt(1, 24, 80, ui::color(ui::Role::Status), "View the report");
    key('r');  // R in the viewer
    key('r');  // "pRint" in the output menu
    viewerStep(ViewerStartWithPrint);
    ui::writeAt(1, 24, 80, ui::color(ui::Role::Status), "View the report");
    ASSERT_EQ(feed(40), 22);
    ASSERT_EQ(viewerState(), ViewerPrintRequested);
    const std::string atR = rec->screens.front();

    viewerStep(ViewerStartWithPrint);
    int taken = 0;
    for (int i = 1; i <= 40; ++i) {
        if (i == 31) platform::setPrinterTarget(0, "/dev/full");  // the line end of 31 fails to go out
        if (i == 32) {
            key('n');           // No to "Try again?": the printer is dropped
            key(Ascii::Enter);  // the viewer: one line on
            key(Ascii::Esc);    // and leave
        }
        taken = i;
        if (add(numbered(i))) break;
    }
    EXPECT_EQ(taken, 32);
    EXPECT_EQ(viewerState(), ViewerFinished);
    EXPECT_FALSE(channelOpen());
    const std::size_t n = rec->screens.size();
    ASSERT_GE(n, 3u);
    const std::string back = rec->screens[n - 2], next = rec->screens[n - 1];
    // Everything but the clock, which is drawn after the next key.
    EXPECT_EQ(back.substr(0, 24 * 81 + 72), atR.substr(0, 24 * 81 + 72));
    EXPECT_EQ(rowOf(next, 2), numbered(2, 80));
    EXPECT_EQ(rowOf(next, 23), numbered(23, 80));
    EXPECT_EQ(rowOf(next, 1), rowOf(atR, 1));
    EXPECT_EQ(rowOf(next, 24), rowOf(atR, 24));
    EXPECT_EQ(unreadKeys(), 0u);
}

TEST_F(ReportViewerTest, StartingAReportMarksItShown) {
    reportShownSinceGraph() = false;
    viewerStep(ViewerStart);
    EXPECT_TRUE(reportShownSinceGraph());
}

// The store itself: whatever the line lengths, it never holds more than
// 12000 bytes, drops whole old lines in blocks of at least 500 bytes, keeps
// the header lines, and walks the same lines forwards and backwards.
TEST(ViewerBufferTest, BoundedAndWalkableBothWays) {
    struct Case {
        int width;
        int headers;
    } cases[] = {{4, 0}, {80, 0}, {80, 3}, {255, 2}, {400, 0}};
    for (const Case& c : cases) {
        ViewerBuffer b;
        b.clear();
        for (int h = 0; h < c.headers; ++h) b.append('H' + std::to_string(h), true);
        int firstKept = 1;
        for (int i = 1; i <= 3000; ++i) {
            std::string text = std::to_string(i);
            text.resize(static_cast<std::size_t>(c.width), '.');
            ASSERT_GE(b.append(text, false), 0) << c.width;
            ASSERT_LE(b.endOffset(), ViewerBuffer::Capacity) << c.width;
            if (b.dropped() > 0) {
                ASSERT_GE(b.dropped(), ViewerBuffer::DropBlock) << c.width;
                firstKept = std::stoi(std::string(b.lineAt(b.firstBodyLine())));
            }
        }
        EXPECT_GT(firstKept, 1) << c.width;
        // Forwards from the first body line to the last: consecutive numbers.
        int expect = firstKept, count = 0;
        for (int off = b.firstBodyLine(); off >= 0; off = b.next(off), ++expect, ++count) {
            ASSERT_EQ(std::stoi(std::string(b.lineAt(off))), expect) << c.width;
            EXPECT_EQ(b.lineAt(off).size(), static_cast<std::size_t>(std::min(c.width, 255))) << c.width;
        }
        EXPECT_EQ(expect - 1, 3000) << c.width;
        // Backwards from the last line reaches the headers, in order.
        int back = 0;
        int off = b.lastLine();
        for (; off >= b.firstBodyLine(); off = b.previous(off)) ++back;
        EXPECT_EQ(back, count) << c.width;
        for (int h = c.headers - 1; h >= 0; --h, off = b.previous(off))
            ASSERT_EQ(std::string(b.lineAt(off)), 'H' + std::to_string(h)) << c.width;
        EXPECT_EQ(off, -1) << c.width;
    }
}

}  // namespace
}  // namespace qx::devices
