#include <gtest/gtest.h>

#include "slides/demo_file.h"
#include "slides/demo_playback.h"
#include "slide_show_fixture.h"

namespace qx::slides {
namespace {

using testing::ShowInput;
using Waits = std::vector<std::pair<std::string, int>>;
using Bytes = std::vector<std::uint8_t>;

constexpr int Esc = 27, Enter = 13, Space = ' ';

std::string slide(int n) { return "Slide " + std::to_string(n); }

class DemoPlayback : public testing::SlideShowTest {
protected:
    // Demonstration k of the file holds the slides numbered k*10 + 1 ..
    // k*10 + count, each with `delay`.
    std::string demoFile(const std::vector<int>& counts, int delay) {
        std::vector<Bytes> blocks;
        for (std::size_t k = 1; k <= counts.size(); ++k) {
            Bytes block;
            for (int n = 1; n <= counts[k - 1]; ++n) {
                const Bytes r = numberedRecord(static_cast<int>(k) * 10 + n, delay);
                block.insert(block.end(), r.begin(), r.end());
            }
            blocks.push_back(block);
        }
        const Bytes file = buildDemoFile(blocks);
        writeFile(path("quorix.dem"), {file});
        return path("quorix.dem");
    }
    bool messageShown() {
        for (const auto& s : in().seen)
            if (s.screen.find(kDemoStartMessage) != std::string::npos &&
                s.screen.find(kDemoStartDetail) != std::string::npos)
                return true;
        return false;
    }
};

// The box first (a key takes it away), then the block round and round.
TEST_F(DemoPlayback, ABlockOfThreeSlidesPlaysRoundUntilEsc) {
    const std::string file = demoFile({2, 3}, 400);
    keys({Enter, ShowInput::TimeOut, ShowInput::TimeOut, ShowInput::TimeOut, ShowInput::TimeOut, Esc, Space});
    ui::screen().bytes[0] = 'M';
    EXPECT_FALSE(playDemo(file, 2));  // not ended by a click
    EXPECT_TRUE(messageShown());
    const Waits expected{{slide(21), 400}, {slide(22), 400}, {slide(23), 400}, {slide(21), 400}, {slide(22), 400}};
    EXPECT_EQ(slideWaits(), expected);
    EXPECT_EQ(in().steps.size(), 1u);  // Esc ended it
    EXPECT_FALSE(graphics::graphicsModeOn());
    EXPECT_EQ(ui::screen().charAt(1, 1), 'M');  // the screen as it was
}

TEST_F(DemoPlayback, ASlideStaysThreeSecondsOrTheDelayInForce) {
    struct Case {
        int stored;
        int current;
        int shown;
    };
    const Case cases[] = {{100, 0, 300}, {300, 0, 300}, {450, 0, 450}, {100, 500, 500}, {900, 500, 500}};
    for (const Case& c : cases) {
        SetUp();
        slideState().currentDelay = c.current;
        const std::string file = demoFile({2}, c.stored);
        keys({Enter, ShowInput::TimeOut, Esc});
        playDemo(file, 1);
        const Waits expected{{slide(11), c.shown}, {slide(12), c.shown}};
        EXPECT_EQ(slideWaits(), expected) << c.stored << " " << c.current;
        TearDown();
    }
}

// Space (or Enter) holds the slide until the next key; that key goes on,
// and Esc after a pause ends the demonstration.
TEST_F(DemoPlayback, SpaceHoldsTheSlideUntilTheNextKey) {
    const std::string file = demoFile({3}, 300);
    keys({Enter, Space, ShowInput::TimeOut, 'x', Enter, Esc});
    playDemo(file, 1);
    const Waits expected{{slide(11), 300}, {slide(11), -1}, {slide(11), -1}, {slide(12), 300}, {slide(12), -1}};
    EXPECT_EQ(slideWaits(), expected);
    EXPECT_TRUE(in().steps.empty());
}

// A click ends the demonstration, on a slide or in a pause, and says so.
TEST_F(DemoPlayback, AClickEndsItAndSaysSo) {
    const std::string file = demoFile({3}, 300);
    keys({Enter, ShowInput::TimeOut, ShowInput::Click, Esc});
    EXPECT_TRUE(playDemo(file, 1));
    EXPECT_EQ(slideWaits(), (Waits{{slide(11), 300}, {slide(12), 300}}));
    in().seen.clear();
    in().steps.clear();
    keys({Enter, Space, ShowInput::Click, Esc});
    EXPECT_TRUE(playDemo(file, 1));
    EXPECT_EQ(slideWaits(), (Waits{{slide(11), 300}, {slide(11), -1}}));
}

// A missing, short or damaged file starts nothing: no box, no slide.
TEST_F(DemoPlayback, ADamagedOrShortFileStartsNothing) {
    const std::string good = demoFile({1}, 300);
    Bytes bytes = buildDemoFile({numberedRecord(11, 300)});
    struct Case {
        const char* what;
        Bytes file;
        int k;
    };
    Bytes pastEnd = bytes;
    pastEnd[2] = 0x10;  // entry 1 beyond the file's end
    const Case cases[] = {
        {"shorter than the index", Bytes(bytes.begin(), bytes.begin() + 999), 1},
        {"the block's header past the end", pastEnd, 1},
        {"a header cut short", Bytes(bytes.begin(), bytes.begin() + 1002), 1},
        {"demonstration 0", bytes, 0},
        {"beyond the index", bytes, kDemoEntries + 1},
    };
    for (const Case& c : cases) {
        writeFile(path("bad.dem"), {c.file});
        keys({Enter, Esc});
        playDemo(path("bad.dem"), c.k);
        EXPECT_TRUE(in().seen.empty()) << c.what;  // not a box, not a slide
        in().seen.clear();
        in().steps.clear();
    }
    keys({Enter, Esc});
    playDemo(path("missing.dem"), 1);
    EXPECT_FALSE(messageShown()) << "a missing file";  // only the file's own report
    EXPECT_TRUE(slideWaits().empty()) << "a missing file";
    in().steps.clear();
    keys({Enter, Esc});
    playDemo(good, 1);
    EXPECT_EQ(slideWaits().size(), 1u) << "the sound file plays";
}

// A record without the marker ends the demonstration; so does the part of
// a block that did not fit the free memory, after the slides that did.
TEST_F(DemoPlayback, TheFirstUnsoundRecordEndsIt) {
    Bytes block;
    for (int n = 1; n <= 3; ++n) {
        Bytes r = numberedRecord(10 + n, 300);
        if (n == 3) r[0] = 0;
        block.insert(block.end(), r.begin(), r.end());
    }
    writeFile(path("marker.dem"), {buildDemoFile({block})});
    keys({Enter, ShowInput::TimeOut, ShowInput::TimeOut, ShowInput::TimeOut, Esc});
    playDemo(path("marker.dem"), 1);
    const Waits expected{{slide(11), 300}, {slide(12), 300}};
    EXPECT_EQ(slideWaits(), expected);
    EXPECT_EQ(in().steps.size(), 2u);  // ended without a key

    in().seen.clear();
    in().steps.clear();
    const std::string file = demoFile({3}, 300);
    const std::size_t recordSize = numberedRecord(11, 300).size();
    constexpr std::int64_t Huge = std::int64_t{1} << 40;
    platform::setMemoryBudget(Huge);
    const std::int64_t used = Huge - platform::freeMemory();
    // Two records and a half fit.
    platform::setMemoryBudget(used + static_cast<std::int64_t>(recordSize * 5 / 2));
    keys({Enter, ShowInput::TimeOut, ShowInput::TimeOut, ShowInput::TimeOut, Esc});
    playDemo(file, 1);
    platform::setMemoryBudget(0);
    const Waits fitted{{slide(11), 300}, {slide(12), 300}};
    EXPECT_EQ(slideWaits(), fitted);
}

}  // namespace
}  // namespace qx::slides
