/*
 * Plays slide files with scripted keys and checks which slides were shown and how long each wait
 * was allowed to last. A test writes records to the fixture's directory, queues keys and timeouts,
 * runs playSlideFile or the runSlideShow menu, and then reads the recorded waits. The queue and
 * the record are shared through in(), so the script must be ready before the show starts, and a
 * test that plays twice empties the record in between. Where a batch ends is checked on loadBatch
 * directly, through its result and the position it leaves.
 */
#include <gtest/gtest.h>

#include "plotcode/plot_compiler.h"
#include "slides/slide_file.h"
#include "slides/slide_show.h"
#include "slide_show_fixture.h"

namespace qx::slides {
namespace {

using testing::ext;
using testing::ShowInput;
using Waits = std::vector<std::pair<std::string, int>>;

// Up and PgUp are the second codes of extended keys, so the scripts wrap them in ext(); bare, 72
// and 73 would be the letters H and I.
constexpr int Esc = 27, Enter = 13, Space = ' ', Up = 72, PgUp = 73;

class SlideShow : public testing::SlideShowTest {};

std::string slide(int n) { return "Slide " + std::to_string(n); }

TEST_F(SlideShow, ManualModeWaitsForAKeyAndGoesBackOneSlide) {
    const std::string file = numberedFile("talk.VCR", 3, 120);
    // Seven answers for seven waits: Space goes to 2, Up back to 1, the second Up and PgUp find no
    // earlier slide and show 1 again, Space goes to 2, the timeout moves on to 3 just as a key
    // would, and the last Space ends the show.
    keys({Space, ext(Up), ext(Up), ext(PgUp), Space, ShowInput::TimeOut, Space});
    playSlideFile(file, false);
    const Waits expected{{slide(1), kManualDelay}, {slide(2), kManualDelay}, {slide(1), kManualDelay},
                         {slide(1), kManualDelay}, {slide(1), kManualDelay}, {slide(2), kManualDelay},
                         {slide(3), kManualDelay}};
    EXPECT_EQ(slideWaits(), expected);
}

TEST_F(SlideShow, AutoLoopKeepsEachDelayPausesAndRepeats) {
    std::vector<std::vector<std::uint8_t>> records{numberedRecord(1, 100), numberedRecord(2, 250),
                                                   numberedRecord(3, 40)};
    writeFile(path("loop.VCR"), records);
    // The first timeout ends slide 1 and Enter holds slide 2. The next timeout leaves it held, and
    // Space releases it to slide 3. Two timeouts then lead through 3 and round to 1, Up goes from
    // 2 back to 1, and Esc stops there.
    keys({ShowInput::TimeOut, Enter, ShowInput::TimeOut, Space, ShowInput::TimeOut, ShowInput::TimeOut,
          ext(Up), Esc, Space});
    playSlideFile(path("loop.VCR"), true);
    const Waits expected{{slide(1), 100}, {slide(2), 250}, {slide(2), -1},  // Enter pauses; time does not end it
                         {slide(2), -1},  {slide(3), 40},  {slide(1), 100},  // round again
                         {slide(2), 250}, {slide(1), 100}};                  // Up, then Esc
    EXPECT_EQ(slideWaits(), expected);
    // Nine steps were queued and eight waits used them, so the trailing Space must still be there.
    EXPECT_EQ(in().steps.size(), 1u);  // the show ended at Esc
}

TEST_F(SlideShow, TheSetDelayOverridesTheStoredOnes) {
    numberedFile("set.VCR", 2, 700);
    keys({'S', Esc});
    text("2.5\r");
    // The three timeouts and the Esc answer four waits, which takes the two slides through two
    // rounds.
    keys({'A', Enter, ShowInput::TimeOut, ShowInput::TimeOut, ShowInput::TimeOut, Esc});
    runSlideShow(dir(), 10, 5);
    // The 2.5 typed in is held as 250, in hundredths, and replaces the 700 stored in both records.
    EXPECT_EQ(slideState().currentDelay, 250);
    const Waits expected{{slide(1), 250}, {slide(2), 250}, {slide(1), 250}, {slide(2), 250}};
    EXPECT_EQ(slideWaits(), expected);
}

TEST_F(SlideShow, ClearDelayGoesBackToTheStoredDelays) {
    numberedFile("clear.VCR", 1, 700);
    // Starts with an override in force, so that C has something to clear; otherwise the stored 700
    // would come back even if C did nothing.
    slideState().currentDelay = 250;
    keys({'C', Enter, 'A', Enter, ShowInput::TimeOut, Esc});
    runSlideShow(dir(), 10, 5);
    EXPECT_EQ(slideState().currentDelay, 0);
    const Waits expected{{slide(1), 700}, {slide(1), 700}};
    EXPECT_EQ(slideWaits(), expected);
}

// 450 slides: a manual show plays them as 200, 200 and 50 (back stops at the
// first slide of each batch); an auto loop repeats the first 200.
TEST_F(SlideShow, ALongFilePlaysInBatchesOfTwoHundred) {
    const std::string file = numberedFile("long.VCR", 450, 5);
    std::vector<int> expected;
    // Script and expected order grow together: every slide shown needs one key. At 200, Up shows
    // 199 and Space shows 200 again before the common Space moves on. At 201 and 401, PgUp repeats
    // the same slide, because the batch just loaded holds nothing before it.
    for (int n = 1; n <= 450; ++n) {
        expected.push_back(n);
        if (n == 200) {  // back within the first batch, and on again
            in().steps.insert(in().steps.end(), {ext(Up), Space});
            expected.insert(expected.end(), {199, 200});
        }
        if (n == 201 || n == 401) {  // not before the first slide of a batch
            in().steps.push_back(ext(PgUp));
            expected.push_back(n);
        }
        in().steps.push_back(Space);
    }
    playSlideFile(file, false);
    Waits shown = slideWaits();
    std::vector<int> order;
    for (const auto& w : shown) {
        // "Slide " is six characters long, so the number starts at index 6.
        order.push_back(std::stoi(w.first.substr(6)));
        EXPECT_EQ(w.second, kManualDelay);
    }
    EXPECT_EQ(order, expected);

    // Without this the waits of the manual show would be counted with those of the loop.
    in().seen.clear();
    // 450 timeouts and one Esc answer 451 waits: two rounds of 200 and then slides 1 to 51. Slide
    // 201 does not appear.
    for (int n = 0; n < 450; ++n) in().steps.push_back(ShowInput::TimeOut);
    in().steps.push_back(Esc);
    playSlideFile(file, true);
    shown = slideWaits();
    ASSERT_EQ(shown.size(), 451u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, slide(static_cast<int>(i % 200) + 1)) << i;
        EXPECT_EQ(shown[i].second, 5);
    }
}

TEST_F(SlideShow, ADamagedRecordEndsTheShowAndItsBatchIsNotShown) {
    std::vector<std::vector<std::uint8_t>> records;
    // Records 201 to 203 are good but are loaded together with the damaged 204, so they show
    // whether a batch is dropped as a whole.
    for (int n = 1; n <= 203; ++n) records.push_back(numberedRecord(n, 300));
    std::vector<std::uint8_t> bad = numberedRecord(204, 300);
    bad[0] = 0x12;  // the marker
    records.push_back(bad);
    records.push_back(numberedRecord(205, 300));
    writeFile(path("bad.VCR"), records);
    const std::string before = [&] {
        std::string s;
        platform::readWholeFile(path("bad.VCR"), s);
        return s;
    }();
    // More keys than the 200 slides need, which leaves some for the damage message that follows
    // them.
    for (int n = 0; n < 210; ++n) in().steps.push_back(Space);
    playSlideFile(path("bad.VCR"), false);
    const Waits shown = slideWaits();
    ASSERT_EQ(shown.size(), 200u);  // the first batch; 201..203 share the damaged one's batch
    EXPECT_EQ(shown.back().first, slide(200));
    EXPECT_NE(in().seen.back().screen.find("Slide file damaged"), std::string::npos);
    EXPECT_NE(in().seen.back().screen.find("bad.VCR"), std::string::npos);
    std::string after;
    platform::readWholeFile(path("bad.VCR"), after);
    EXPECT_EQ(after, before);  // nothing is lost
}

TEST_F(SlideShow, ShortAndImpossibleRecordsAreDamage) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> tail;  // after one good record
    };
    std::vector<std::uint8_t> oversized = numberedRecord(2, 300);
    // Bytes 2 and 3 hold the record's length.
    oversized[2] = 0xff;
    oversized[3] = 0xff;  // 65535 bytes: more than the slide buffer holds
    std::vector<std::uint8_t> tiny = numberedRecord(2, 300);
    // A length of 3, low byte first, is less than the four bytes up to the end of the length field
    // itself.
    tiny[2] = 3;
    tiny[3] = 0;
    std::vector<std::uint8_t> cut = numberedRecord(2, 300);
    // The length field still promises the full record, so the file ends five bytes too early.
    cut.resize(cut.size() - 5);
    const std::vector<Case> cases{{"three bytes", {0xff, 0xff, 0x10}}, {"oversized", oversized},
                                  {"tiny", tiny}, {"cut short", cut}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> all = numberedRecord(1, 300);
        all.insert(all.end(), c.tail.begin(), c.tail.end());
        writeFile(path("c.VCR"), {all});
        platform::File f;
        ASSERT_TRUE(f.open(path("c.VCR"), platform::File::Mode::Read));
        std::int64_t position = 0;
        SlideBatch batch;
        EXPECT_EQ(loadBatch(f, position, f.size(), batch), BatchEnd::Damaged) << c.what;
        in().seen.clear();
        // assign also drops keys left over from the previous case.
        in().steps.assign({Space, Space});
        playSlideFile(path("c.VCR"), false);
        // Not even the good first record is shown, since it shares its batch with the damaged one.
        EXPECT_TRUE(slideWaits().empty()) << c.what;
    }
}

TEST_F(SlideShow, WithLittleMemoryABatchEndsAtTheRecordThatDoesNotFit) {
    // Random screens code to nearly 4000 bytes each: two fit in 10000, not three.
    std::vector<std::vector<std::uint8_t>> records;
    std::mt19937 rng(3);
    for (int n = 1; n <= 5; ++n) {
        ScreenImage s = numberedScreen(n);
        // Starting at byte 160 keeps the top row, 80 cells of two bytes, as numberedScreen made
        // it.
        for (std::size_t i = 160; i < s.size(); ++i) s[i] = static_cast<std::uint8_t>(1 + rng() % 250);
        records.push_back(screenSlideRecord(s));
    }
    writeFile(path("mem.VCR"), records);
    // Three records of more than 3600 bytes come to over 10800, which is beyond the 10000 allowed
    // below.
    ASSERT_GT(records[0].size(), 3600u);
    // A budget 10000 bytes above what the heap holds now.
    constexpr std::int64_t Huge = std::int64_t{1} << 40;
    platform::setMemoryBudget(Huge);
    // Free memory is the budget less what is in use, so under a known budget the difference gives
    // the use.
    const std::int64_t used = Huge - platform::freeMemory();
    platform::setMemoryBudget(used + 10000);
    platform::File f;
    ASSERT_TRUE(f.open(path("mem.VCR"), platform::File::Mode::Read));
    std::int64_t position = 0;
    SlideBatch batch;
    EXPECT_EQ(loadBatch(f, position, f.size(), batch), BatchEnd::OutOfMemory);
    EXPECT_EQ(batch.size(), 2u);
    // The position moves past the accepted records only, which lets the next call resume at the
    // third.
    EXPECT_EQ(position, static_cast<std::int64_t>(records[0].size() + records[1].size()));
    f.close();
    SlideBatch().swap(batch);

    // The next batch starts at the record that did not fit.
    platform::setMemoryBudget(0);
    ASSERT_TRUE(f.open(path("mem.VCR"), platform::File::Mode::Read));
    // Full is also the answer when the file simply ends, here after three records.
    EXPECT_EQ(loadBatch(f, position, f.size(), batch), BatchEnd::Full);
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(batch[0], records[2]);
    f.close();

    // Not one record fits: nothing is shown, and the user is told.
    in().seen.clear();
    platform::setMemoryBudget(1);
    keys({Space});
    playSlideFile(path("mem.VCR"), false);
    // Lifted before the checks, so that an ASSERT returning early does not leave the limit in
    // force.
    platform::setMemoryBudget(0);
    EXPECT_TRUE(slideWaits().empty());
    ASSERT_FALSE(in().seen.empty());
    EXPECT_NE(in().seen.back().screen.find("Not Enough Memory"), std::string::npos);
}

TEST_F(SlideShow, GraphSlidesShowOnTheGraphicsScreen) {
    plotcode::CollectingPlotSink sink;
    int delay = 0;
    plotcode::compilePlotCode({"PENUP @ 1.0, 1.0", "BOX @ 2.0, 2.0"}, plotcode::GraphSetup{}, delay, sink);
    const plotcode::SlideRecord& b = plotcode::slideBuffer();
    // The compiler leaves its record in the shared buffer; only the first recordSize() bytes
    // belong to it.
    std::vector<std::uint8_t> graph(b.bytes.begin(), b.bytes.begin() + b.recordSize());
    writeFile(path("mixed.VCR"), {numberedRecord(1, 300), graph, numberedRecord(3, 300)});
    keys({ShowInput::TimeOut, ShowInput::TimeOut, ShowInput::TimeOut, Esc});
    playSlideFile(path("mixed.VCR"), true);
    ASSERT_GE(in().seen.size(), 4u);
    EXPECT_FALSE(in().seen[0].graphics);
    EXPECT_TRUE(in().seen[1].graphics);
    // A graph slide waits for the delay stored in its own record, like a text slide.
    EXPECT_EQ(in().seen[1].timeoutCs, b.delay());
    EXPECT_FALSE(in().seen[2].graphics);
    EXPECT_EQ(in().seen[2].row1.substr(0, 7), "Slide 3");
    EXPECT_FALSE(graphics::graphicsModeOn());
}

}  // namespace
}  // namespace qx::slides
