/*
 * Drives the save dialogs with scripted keys and compares the slide file byte for byte with the
 * records expected in it. saveScreenSlide appends the text screen and saveSlide the compiled
 * graph, both to the file named in the shared slide state. The fileChosen flag there decides
 * whether a save opens with the file-name prompt or with "Save to slide?", so the key scripts
 * depend on the saves made before them.
 */
#include <gtest/gtest.h>

#include "platform/fault_injection.h"
#include "plotcode/plot_compiler.h"
#include "slide_show_fixture.h"
#include "slides/slide_show.h"

namespace qx::slides {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ext;

constexpr int Esc = 27, Enter = 13, Space = ' ', CtrlL = 12;

class SaveSlide : public testing::SlideShowTest {
protected:
    // The base SetUp comes first: it resets the hooks and the slide state, which would undo the
    // two assignments below, and creates the directory path() refers to.
    void SetUp() override {
        SlideShowTest::SetUp();
        platform::resetFaults();
        ui::shellHooks().saveScreenSlide = saveScreenSlide;
        slideState().fileName = path("show.VCR");
    }
    void TearDown() override {
        platform::resetFaults();
        SlideShowTest::TearDown();
    }
    // A missing file and an empty one both give an empty result, so tests that need to tell them
    // apart ask fileExists.
    Bytes fileBytes() const {
        std::string s;
        if (!platform::readWholeFile(path("show.VCR"), s)) return {};
        return {s.begin(), s.end()};
    }
    void putScreen(int n) { ui::screen().bytes = numberedScreen(n); }
    bool lastScreenHas(const std::string& text) {
        return !in().seen.empty() && in().seen.back().screen.find(text) != std::string::npos;
    }
};

// The words are stored low byte first. The coded planes start at byte 15 and one byte follows
// them, hence length + 16: planes coded in 48 bytes make a record of 64.
TEST_F(SaveSlide, ATextScreenRecordHoldsItsCodedPlanes) {
    const ScreenImage s = numberedScreen(7);
    const Bytes r = screenSlideRecord(s);
    const std::size_t length = r[4] | (r[5] << 8);
    EXPECT_EQ(r[0], 0xff);
    EXPECT_EQ(r[1], 0xff);
    EXPECT_EQ(r.size(), length + 16);
    EXPECT_EQ(static_cast<std::size_t>(r[2] | (r[3] << 8)), r.size());
    EXPECT_EQ(r[6] | (r[7] << 8), 300);  // no current delay
    EXPECT_EQ(r[8], 1);
    EXPECT_EQ(r[9], 0);
    EXPECT_EQ(Bytes(r.begin() + 15, r.end() - 1), encodeScreen(s));
    slideState().currentDelay = 125;
    const Bytes timed = screenSlideRecord(s);
    EXPECT_EQ(timed[6] | (timed[7] << 8), 125);
}

// The first save asks for the file; later ones ask "Save to slide?", where
// Esc saves too and Quit does not; Ctrl-L inside the dialogs saves nothing.
TEST_F(SaveSlide, CtrlLAppendsTheScreenToTheChosenFile) {
    putScreen(1);
    keys({CtrlL, Enter, Space});  // Ctrl-L in the file-name prompt does nothing
    saveScreenSlide();
    EXPECT_TRUE(slideState().fileChosen);
    EXPECT_TRUE(lastScreenHas("File saved"));
    putScreen(2);
    // The file is chosen now, so Enter answers "Save to slide?" and Space dismisses the report.
    keys({Enter, Space});
    saveScreenSlide();
    putScreen(3);
    keys({Esc, Space});
    saveScreenSlide();
    putScreen(4);
    keys({ext(77), ext(77), Enter});  // Right twice: Quit
    saveScreenSlide();
    // No key left over means that each save showed just the dialogs its script was written for.
    EXPECT_TRUE(in().steps.empty());

    Bytes expected;
    for (int n = 1; n <= 3; ++n) {
        const Bytes r = screenSlideRecord(numberedScreen(n));
        expected.insert(expected.end(), r.begin(), r.end());
    }
    EXPECT_EQ(fileBytes(), expected);

    // And it plays back.
    in().seen.clear();
    // The dialogs were also noted with "Slide N" on row 1, so the earlier waits had to be cleared
    // for slideWaits to count only the playback.
    keys({Space, Space, Space});
    playSlideFile(path("show.VCR"), false);
    const std::vector<std::pair<std::string, int>> shown{
        {"Slide 1", kManualDelay}, {"Slide 2", kManualDelay}, {"Slide 3", kManualDelay}};
    EXPECT_EQ(slideWaits(), shown);
}

TEST_F(SaveSlide, SaveAsAsksForTheFileAgain) {
    slideState().fileChosen = true;
    keys({'A', Esc});  // save As, then cancel the name
    putScreen(1);
    saveScreenSlide();
    // Choosing save As drops the old choice at once, and cancelling does not restore it.
    EXPECT_FALSE(slideState().fileChosen);
    EXPECT_TRUE(in().seen.back().screen.find("Filename") != std::string::npos);
    EXPECT_FALSE(platform::fileExists(path("show.VCR")));
}

TEST_F(SaveSlide, TheShownGraphIsSavedAsItsRecord) {
    plotcode::CollectingPlotSink sink;
    int delay = 0;
    plotcode::compilePlotCode({"PENUP @ 1.0, 1.0", "BOX @ 2.0, 2.0"}, plotcode::GraphSetup{}, delay, sink);
    const plotcode::SlideRecord& b = plotcode::slideBuffer();
    keys({Enter, Space});
    saveSlide();
    // Only recordSize() bytes are written, not the whole buffer.
    EXPECT_EQ(fileBytes(), Bytes(b.bytes.begin(), b.bytes.begin() + b.recordSize()));
}

TEST_F(SaveSlide, AFailedSaveWritesNothing) {
    putScreen(1);
    keys({Enter, Space});
    saveScreenSlide();
    const Bytes one = fileBytes();
    // Without a first record on disk, the comparisons below could pass on two empty results.
    ASSERT_FALSE(one.empty());

    // The disk fills during the write: the half record is taken back.
    platform::faultPlan().shortWriteAfterBytes = 10;
    putScreen(2);
    keys({Enter, Space});
    saveScreenSlide();
    EXPECT_TRUE(lastScreenHas("Disk write error"));
    EXPECT_EQ(fileBytes(), one);

    // Too little room on the drive: nothing is tried.
    platform::resetFaults();
    // Ten bytes cannot hold even the 16 that a record needs besides its planes. The faults are
    // reset first so that the short write cannot cause this failure.
    platform::faultPlan().freeSpaceOverride = 10;
    keys({Enter, Space});
    saveScreenSlide();
    EXPECT_TRUE(lastScreenHas("Disk full"));
    EXPECT_EQ(fileBytes(), one);

    // The chosen file went away: it is not made again.
    platform::resetFaults();
    // fileChosen is still set from the first save, so no prompt offers to create the file.
    std::filesystem::remove(path("show.VCR"));
    keys({Enter, Space});
    saveScreenSlide();
    EXPECT_TRUE(lastScreenHas("File not found"));
    EXPECT_FALSE(platform::fileExists(path("show.VCR")));
}

TEST_F(SaveSlide, WithoutMemoryForTheScreenNothingHappens) {
    platform::setMemoryBudget(1);
    keys({Enter, Space});
    saveScreenSlide();
    platform::setMemoryBudget(0);
    // Both keys are still queued, so the save gave up before its first wait for input.
    EXPECT_EQ(in().steps.size(), 2u);  // no dialog was shown
    EXPECT_FALSE(platform::fileExists(path("show.VCR")));
}

}  // namespace
}  // namespace qx::slides
