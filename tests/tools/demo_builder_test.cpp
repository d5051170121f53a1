// The demonstration file's builder: its sources' formats, and the file the
// build makes of data/demo: the index, each block within its 16-bit size,
// every record sound, every text screen decodable and every graph readable.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "demo_source.h"
#include "plotcode/graph_records.h"
#include "slides/demo_file.h"
#include "slides/screen_codec.h"

namespace qx::democ {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 8A 02 reads as 0x028A, which is 650. There is no bounds check, so the caller
// must know that at + 1 is inside the data.
std::uint16_t wordAt(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

// A file that cannot be opened gives an empty vector, so callers see it as a wrong size or
// content.
Bytes readBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A screen is 25 rows of 80 cells, two bytes to a cell, character first. Columns and rows count
// from 1: column 3 of row 1 is at byte 4, column 1 of row 2 at byte 160.
std::uint8_t charAt(const slides::ScreenImage& s, int column, int row) {
    return s[2 * static_cast<std::size_t>((row - 1) * 80 + column - 1)];
}
// The attribute is the byte after the cell's character.
std::uint8_t attrAt(const slides::ScreenImage& s, int column, int row) {
    return s[2 * static_cast<std::size_t>((row - 1) * 80 + column - 1) + 1];
}

// A mark takes up no column, so A stands in column 1 although four characters come before it. The
// doubled brace fills one column, and so does the line character, which is several bytes in UTF-8.
TEST(DemoScreenSource, MarksSetTheAttributeOfWhatFollows) {
    slides::ScreenImage s{};
    Errors errors;
    ASSERT_TRUE(parseScreenSource("{1f}Ab{{c{4e}║\nx\n", "t.scr", s, errors)) << errors.front();
    EXPECT_EQ(charAt(s, 1, 1), 'A');
    EXPECT_EQ(attrAt(s, 1, 1), 0x1f);
    EXPECT_EQ(charAt(s, 3, 1), '{');  // {{ is a brace
    EXPECT_EQ(charAt(s, 4, 1), 'c');
    EXPECT_EQ(charAt(s, 5, 1), 0xBA);  // the double vertical line in CP437
    EXPECT_EQ(attrAt(s, 5, 1), 0x4e);
    EXPECT_EQ(charAt(s, 80, 1), ' ');  // padded in the last attribute
    EXPECT_EQ(attrAt(s, 80, 1), 0x4e);
    EXPECT_EQ(attrAt(s, 1, 2), 0x4e);  // and on into the next line
    EXPECT_EQ(charAt(s, 1, 25), ' ');  // lines left out are blank
    EXPECT_EQ(attrAt(s, 1, 25), 0x4e);
    // The same image is used again, with 0x1f still in its first cell. Getting 0x07 shows that
    // each parse starts from the default attribute and writes over what was there.
    ASSERT_TRUE(parseScreenSource("plain", "t.scr", s, errors));
    EXPECT_EQ(attrAt(s, 1, 1), 0x07);
}

TEST(DemoScreenSource, ProblemsNameTheFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"ok\n{1x}bad", "t.scr:2: {HH} with two hex digits, or {{, expected"},
        {"{1f", "t.scr:1: {HH} with two hex digits, or {{, expected"},
        {std::string(81, 'x'), "t.scr:1: longer than 80 characters"},
        {std::string(26, '\n'), "t.scr:26: more than 25 lines"},
        {"\xe2\x82\xac", "t.scr:1: a character the screen cannot show"},  // the euro sign
    };
    for (const Case& c : cases) {
        slides::ScreenImage s{};
        Errors errors;
        EXPECT_FALSE(parseScreenSource(c.text, "t.scr", s, errors)) << c.message;
        // One fault must give one message, without others following from it.
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors[0], c.message);
    }
}

TEST(DemoList, DemonstrationsAndTheirSlides) {
    std::vector<DemoSource> demos;
    Errors errors;
    ASSERT_TRUE(parseDemoList("# comment\ndemo Survey: one\nscreen a.scr 500 6\ngraph b.plt 600\n\ndemo Form\n"
                              "screen c.scr 300\n",
                              "demos.txt", demos, errors));
    ASSERT_EQ(demos.size(), 2u);
    EXPECT_EQ(demos[0].title, "Survey: one");
    ASSERT_EQ(demos[0].slides.size(), 2u);
    EXPECT_EQ(demos[0].slides[0].file, "a.scr");
    EXPECT_EQ(demos[0].slides[0].delay, 500);
    EXPECT_EQ(demos[0].slides[0].effect, 6);
    EXPECT_EQ(demos[0].slides[1].kind, DemoSlide::Kind::Graph);
    EXPECT_EQ(demos[0].slides[1].line, 4);
    EXPECT_EQ(demos[1].slides[0].effect, 0);
}

TEST(DemoList, ProblemsNameTheLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The delay 0 and the effect 17 lie just outside their ranges. The delay's upper limit, 65535,
    // is what the 16-bit word in the slide record can hold. Problems of the list as a whole, the
    // last ones here, carry the file's name without a line number.
    const Case cases[] = {
        {"screen a.scr 300\n", "l:1: a slide before the first \"demo\" line"},
        {"demo A\nslide a.scr 300\n", "l:2: \"demo\", \"screen\" or \"graph\" expected"},
        {"demo A\nscreen a.scr 0\n", "l:2: screen FILE DELAY [EFFECT] expected (delay 1..65535, effect 0..16)"},
        {"demo A\nscreen a.scr 300 17\n", "l:2: screen FILE DELAY [EFFECT] expected (delay 1..65535, effect 0..16)"},
        {"demo A\ngraph a.plt 300 2\n", "l:2: graph FILE DELAY expected (delay 1..65535)"},
        {"demo A\n", "l: demonstration \"A\" has no slides"},
        {"# nothing\n", "l: no demonstration"},
    };
    for (const Case& c : cases) {
        std::vector<DemoSource> demos;
        Errors errors;
        EXPECT_FALSE(parseDemoList(c.text, "l", demos, errors)) << c.message;
        ASSERT_FALSE(errors.empty()) << c.message;
        // Just the first message is compared; unlike the screen test above, this one lets further
        // messages follow.
        EXPECT_EQ(errors[0], c.message);
    }
}

TEST(DemoGraphSource, CompilesWithItsDelayOrReportsTheLine) {
    Bytes record;
    Errors errors;
    ASSERT_TRUE(compileGraphSource("BARPLOT = 1, 2, 3\n", "g.plt", 650, record, errors));
    // The record starts with 16-bit words: the marker at byte 0, the length of the whole record at
    // 2 and the delay at 6.
    EXPECT_EQ(wordAt(record, 0), plotcode::kSlideMarker);
    EXPECT_EQ(wordAt(record, 2), record.size());
    EXPECT_EQ(wordAt(record, 6), 650);
    EXPECT_FALSE(compileGraphSource("BARPLOT = 1\nBARPLUT = 2\n", "g.plt", 650, record, errors));
    // The list of errors is shared by both calls, so a size of 1 also shows that the good source
    // added nothing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "g.plt:2: Plot code misspelled: BARPLUT");
}

TEST(DemoScreenRecord, CarriesItsDelayAndEffect) {
    slides::ScreenImage s{};
    Errors errors;
    ASSERT_TRUE(parseScreenSource("{1f}Hello", "t.scr", s, errors));
    // The word at byte 4 is the length of the packed screen, byte 8 the kind of slide and byte 9
    // the effect. Decoding the payload must give back the very image that went in, characters and
    // attributes alike.
    const Bytes r = screenRecord(s, 450, 6);
    EXPECT_EQ(wordAt(r, 6), 450);
    EXPECT_EQ(r[8], static_cast<std::uint8_t>(plotcode::SlideKind::TextScreen));
    EXPECT_EQ(r[9], 6);
    slides::ScreenImage back{};
    ASSERT_TRUE(slides::decodeScreen(r.data() + plotcode::kPayloadBase + 1, wordAt(r, 4), back));
    EXPECT_EQ(back, s);
}

// The file the build made: two demonstrations, each block a run of sound
// records that fills it exactly, text screens that decode and graphs that
// read back; the bar and the pie are there.
TEST(BuiltDemoFile, EveryBlockAndRecordIsSound) {
    const Bytes file = readBytes(QX_BUILT_DEMO_FILE);
    // Must stop the test here: a missing file reads as empty, and demoOffset below is handed the
    // raw data without its size.
    ASSERT_GT(file.size(), slides::kDemoIndexSize);
    // Where the next block has to start. The first comes straight after the index, and each block
    // read moves this to its own end.
    std::size_t end = slides::kDemoIndexSize;
    for (int k = 1; k <= slides::kDemoEntries; ++k) {
        const std::uint32_t offset = slides::demoOffset(file.data(), k);
        // The file holds two demonstrations; the index entries left over must be 0.
        if (k > 2) {
            EXPECT_EQ(offset, 0u) << k;
            continue;
        }
        ASSERT_EQ(offset, end) << k;  // the blocks follow one another
        // The second word of the block header is the size of the records after it, the header
        // itself not counted.
        const std::size_t size = wordAt(file, offset + 2);
        // Checked before the block is copied, since the iterators below would otherwise run past
        // the end of the file.
        ASSERT_LE(offset + slides::kDemoBlockHeader + size, file.size()) << k;
        const Bytes block(file.begin() + offset + slides::kDemoBlockHeader,
                          file.begin() + static_cast<std::ptrdiff_t>(offset + slides::kDemoBlockHeader + size));
        int screens = 0, graphs = 0;
        std::size_t at = 0;
        while (at < block.size()) {
            const std::size_t length = slides::demoRecordAt(block, at);
            // A length of 0 means no sound record starts here. It has to end the test, as the loop
            // would otherwise stay at the same place for ever.
            ASSERT_GT(length, 0u) << "demonstration " << k << " at " << at;
            plotcode::SlideRecord record;
            std::copy(block.begin() + static_cast<std::ptrdiff_t>(at),
                      block.begin() + static_cast<std::ptrdiff_t>(at + length), record.bytes.begin());
            EXPECT_GE(record.delay(), 300) << k << " at " << at;
            if (record.kind() == static_cast<std::uint8_t>(plotcode::SlideKind::Graph)) {
                plotcode::Graph graph;
                EXPECT_TRUE(plotcode::readGraph(record, graph)) << k << " at " << at;
                ++graphs;
            } else {
                ASSERT_EQ(record.kind(), static_cast<std::uint8_t>(plotcode::SlideKind::TextScreen));
                slides::ScreenImage image{};
                // The end of the data plus the fixed remainder must come to the record's length,
                // so no stray bytes hide between this record and the next.
                EXPECT_EQ(record.dataEnd() + plotcode::kRecordSizeBeyondDataEnd, length);
                EXPECT_TRUE(slides::decodeScreen(record.bytes.data() + plotcode::kPayloadBase + 1, record.dataEnd(),
                                                 image))
                    << k << " at " << at;
                ++screens;
            }
            at += length;
        }
        // The lengths must add up to the block's size exactly, neither short of it nor beyond.
        EXPECT_EQ(at, block.size()) << k;
        EXPECT_GE(screens, 5) << k;
        EXPECT_EQ(graphs, k == 1 ? 2 : 0) << k;  // the bar and the pie
        end = offset + slides::kDemoBlockHeader + size;
    }
    // Nothing may follow the last block.
    EXPECT_EQ(end, file.size());
}

// A source with a fault: the builder names it and leaves the old file.
TEST(DemoBuilderTool, AFaultyListWritesNothing) {
    // The random number keeps test runs going on at the same time out of each other's directories.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("qx_demo_builder_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        // The list itself is correct; the fault is in the screen it names, so the builder has to
        // get as far as reading the slide sources. Each temporary stream closes its file at the
        // end of its statement, before the builder runs.
        std::ofstream(dir / "demos.txt") << "demo A\nscreen a.scr 300\n";
        std::ofstream(dir / "a.scr") << "{zz}\n";
        std::ofstream(dir / "old.dem") << "old";
    }
    // The builder's messages go to a file, since std::system hands back just a status.
    const std::string command = std::string(QX_DEMO_BUILDER) + " -o " + (dir / "old.dem").string() + " " +
                                (dir / "demos.txt").string() + " 2>" + (dir / "err.txt").string();
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream err(dir / "err.txt");
    std::string message;
    std::getline(err, message);
    EXPECT_NE(message.find("a.scr:1: {HH} with two hex digits"), std::string::npos) << message;
    EXPECT_EQ(readBytes((dir / "old.dem").string()), (Bytes{'o', 'l', 'd'}));
    std::error_code ec;
    // With an error code given, a failed removal is passed over and does not throw out of the
    // test.
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace qx::democ
