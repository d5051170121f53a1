/*
 * Feeds help sources held in strings to the help compiler and checks either the first error or the
 * bytes of the image. Sources are parsed into one shared topic list, and the image is built from
 * it only when parsing gave no error. The image starts with 250 little-endian offsets of four
 * bytes, one per topic number, followed by the blocks in number order. A block is a four-byte
 * header, with the hidden flag and the length, then lines that each follow a length byte.
 */
#include <gtest/gtest.h>

#include "help_source.h"

namespace qx::helpc {
namespace {

// Errors of both steps land in one list; ok stays false when parsing fails, since the build is
// then not run.
struct Compiled {
    std::vector<std::string> errors;
    std::string image;
    bool ok = false;
};

// The topics of all files are gathered before the build, which lets a duplicate in a second file
// be reported against the first.
Compiled compile(const std::vector<std::pair<std::string, std::string>>& files) {
    Compiled c;
    std::vector<SourceTopic> topics;
    for (const auto& [name, text] : files) parseHelpSource(text, name, topics, c.errors);
    if (c.errors.empty()) c.ok = buildHelpImage(std::move(topics), c.image, c.errors);
    return c;
}

std::uint32_t le32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    // Goes from the highest byte down. Without the unsigned char cast, a byte above 0x7F could be
    // sign-extended and spoil the bytes above it.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

// The bullet has a CP437 glyph, but at code 7, the bell, so it is refused with another message
// than the euro sign, which has no code at all.
TEST(HelpCompiler, RejectsBadSourcesNamingFileAndLine) {
    const std::string long71(71, 'x');
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // expected start of the first error
    } cases[] = {
        {"text before any topic", "stray words\n@topic 1 A\nx\n", "a.txt:1: text before the first @topic"},
        {"number zero", "@topic 0 Zero\n", "a.txt:1: @topic needs a topic number from 1 to 250"},
        {"number above the table", "@topic 251 Big\n", "a.txt:1: @topic needs a topic number"},
        {"number not a number", "@topic 1x Oops\n", "a.txt:1: @topic needs a topic number"},
        {"title missing", "@topic 5\nbody\n", "a.txt:1: @topic 5 needs a title"},
        {"line of 71 characters", "@topic 1 A\n" + long71 + "\n", "a.txt:2: line of 71 characters, more than 70"},
        {"no CP437 form", "@topic 1 A\nprice 5 \u20ac\n", "a.txt:2: character U+20AC (\u20ac) has no CP437 form"},
        {"bell bullet", "@topic 1 A\n\u2022 item\n", "a.txt:2: character U+2022 (\u2022) is a control code"},
        {"tab", "@topic 1 A\n\tindented\n", "a.txt:2: a tab character"},
        {"broken UTF-8", "@topic 1 A\nbad \xff byte\n", "a.txt:2: the text is not valid UTF-8"},
        {"hidden after text", "@topic 1 A\nbody\n@hidden\n", "a.txt:3: @hidden belongs on its own line"},
        {"unknown directive", "@topic 1 A\n@hiden\n", "a.txt:2: unknown directive @hiden"},
        {"block with a title", "@block 201 Title\n", "a.txt:1: @block takes a number only"},
    };
    for (const Case& c : cases) {
        Compiled r = compile({{"a.txt", c.text}});
        ASSERT_FALSE(r.errors.empty()) << c.what;
        // Matches only the start of the message, so a case may leave out its tail.
        EXPECT_EQ(r.errors[0].rfind(c.error, 0), 0u) << c.what << ": " << r.errors[0];
        EXPECT_FALSE(r.ok) << c.what;
    }
}

// Sizes count a length byte per line: topic 3 takes 1000 * 71 for its text and 4 for "Big", 71004
// in all. The template takes 50 * 100 = 5000, having no title.
TEST(HelpCompiler, RejectsTopicsThatCannotShareOneFile) {
    std::string big = "@topic 3 Big\n";
    for (int i = 0; i < 1000; ++i) big += std::string(70, 'y') + "\n";  // 71 000 bytes
    std::string template5000 = "@block 201\n";
    for (int i = 0; i < 50; ++i) template5000 += std::string(99, 'z') + "\n";  // 5 000 bytes
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* error;
    } cases[] = {
        {"duplicate across files", {{"a.txt", "@topic 7 One\n"}, {"b.txt", "\n@topic 7 Two\n"}},
         "b.txt:2: topic 7 is already defined at a.txt:1"},
        {"block over 65535 bytes", {{"a.txt", big}}, "a.txt:1: topic 3 takes 71004 bytes, more than 65535"},
        {"template over 4096 bytes", {{"a.txt", template5000}}, "a.txt:1: topic 201 takes 5000 bytes, more than 4096"},
        {"nothing at all", {{"a.txt", "# only a comment\n"}}, "no topics: the help file would be empty"},
    };
    for (const Case& c : cases) {
        Compiled r = compile(c.files);
        ASSERT_FALSE(r.errors.empty()) << c.what;
        // The whole message must match here, sizes and places included.
        EXPECT_EQ(r.errors[0], c.error) << c.what;
        EXPECT_FALSE(r.ok) << c.what;
    }
}

TEST(HelpCompiler, LaysOutTableAndBlocks) {
    Compiled r = compile({{"b.txt", "@topic 12 Second\n@hidden\nbody \u00e9\n   \n\n"},
                          {"a.txt", "# header\n\n@topic 2 First\n@@ at sign\n@# hash\n\nend  \n\n\n"}});
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    // Topic 2 comes first though its file was read second; trailing blanks
    // and blank lines at the end are gone, inner blank lines stay.
    std::uint32_t at2 = le32(r.image, 4);
    EXPECT_EQ(at2, 1000u);
    // The explicit 24 keeps the closing NUL, the length byte of the empty line. Literals are split
    // after the escapes because a hex escape would swallow a following F or e.
    std::string block2 = std::string("\x05" "First" "\x09" "@ at sign" "\x06" "# hash" "\x00", 24) + "\x03" "end";
    // Not hidden, then the length, 28, low byte first.
    EXPECT_EQ(r.image.substr(at2, 4), std::string("\0\0", 2) + static_cast<char>(block2.size()) + '\0');
    EXPECT_EQ(r.image.substr(at2 + 4, block2.size()), block2);
    std::uint32_t at12 = le32(r.image, 44);
    EXPECT_EQ(at12, at2 + 4 + block2.size());
    EXPECT_EQ(r.image[at12 + 1], '\1');  // hidden
    // UTF-8 é is CP437 130.
    EXPECT_EQ(r.image.substr(at12 + 4), std::string("\x06" "Second" "\x06" "body \x82", 14) + std::string(2, '\0'));
    // A number without a topic has offset 0.
    for (int k : {1, 3, 11, 13, 250}) EXPECT_EQ(le32(r.image, 4 * static_cast<std::size_t>(k - 1)), 0u) << k;
}

TEST(HelpCompiler, APlotCodeFileBecomesABlockAsItStands) {
    // Lines starting with @, # or * are plot code here, not directives or
    // comments; trailing blanks and carriage returns go, as in topics.
    std::vector<SourceTopic> topics;
    std::vector<std::string> errors;
    // The raw parser takes the number as an argument, since the text has no directive to give it.
    parseBlockFile("* note\r\n@ odd\n#1\nBARPLOT = 1  \n\n", "bar.plt", 204, topics, errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(topics.size(), 1u);
    EXPECT_TRUE(topics[0].raw);
    EXPECT_EQ(topics[0].number, 204);
    EXPECT_EQ(topics[0].lines, (std::vector<std::string>{"* note", "@ odd", "#1", "BARPLOT = 1"}));

    // Raw lines may run to 255 characters, the most that a length byte can hold, instead of the 70
    // of topic text.
    struct Case {
        const char* what;
        std::string text;
        int number;
        const char* error;
    } cases[] = {
        {"line over 255", "ok\n" + std::string(256, 'x') + "\n", 201, "t.plt:2: line of 256 characters, more than 255"},
        {"no CP437 form", "NOTE =5 \u20ac\n", 201, "t.plt:1: character U+20AC"},
        {"number 0", "NOTE =a\n", 0, "t.plt:1: a block needs a topic number from 1 to 250"},
    };
    for (const Case& c : cases) {
        std::vector<SourceTopic> t;
        std::vector<std::string> e;
        parseBlockFile(c.text, "t.plt", c.number, t, e);
        ASSERT_FALSE(e.empty()) << c.what;
        EXPECT_EQ(e[0].rfind(c.error, 0), 0u) << c.what << ": " << e[0];
    }
}

// The short block has 4 header and 2 title bytes and is filled up to 20. The longer one takes 4 +
// 2 + 41 = 47 and gets no padding.
TEST(HelpCompiler, PadsSoTheIndexReadOfTheLastTopicIsWhole) {
    Compiled r = compile({{"a.txt", "@topic 1 A\n"}});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.image.size(), 1000u + 20u);
    Compiled big = compile({{"a.txt", "@topic 1 A\n" + std::string(40, 'q') + "\n"}});
    ASSERT_TRUE(big.ok);
    EXPECT_EQ(big.image.size(), 1000u + 4u + 2u + 41u);
}

}  // namespace
}  // namespace qx::helpc
