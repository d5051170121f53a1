/*
 * Reads compiled help files, intact and damaged on purpose, through the readers for topic text,
 * template blocks and the index. Each case changes a copy of a good image, writes it to a
 * temporary file and reads the topic table first, as the other readers need it. Damage must end in
 * a topic not found, an empty template or a shorter result. The byte positions that the tests
 * overwrite follow from the compiler's layout: offset table, four-byte block header,
 * length-prefixed lines.
 */
#include "help/help_file.h"

#include "help_test_file.h"
#include "platform/memory_info.h"

namespace qx::help {
namespace {

using testing::TempHelpFile;

// f is declared first and so destroyed last, which keeps the file on disk for the whole read. If
// the table can't be read, the topic is not tried and lines stays as it was.
bool readTopic(const std::string& bytes, int topic, std::vector<std::string>& lines) {
    TempHelpFile f(bytes);
    platform::File file;
    EXPECT_TRUE(file.open(f.path(), platform::File::Mode::Read));
    TopicTable table;
    return readTopicTable(file, table) && readTopicLines(file, table, topic, lines);
}

TEST(HelpFile, DamagedTablesAndTopicsGiveNoTopic) {
    const std::string good =
        testing::compileHelp("@topic 5 Title\none\ntwo\n@topic 9 Other\n@hidden\nsecret\n@topic 240 High\nup\n");
    // After the four header bytes, "Title" takes 6 and "one" 4, so the length byte of "two" is at
    // at5 + 14.
    const std::int32_t at5 = testing::offsetOf(good, 5);
    using Damage = std::string (*)(std::string, std::int32_t);
    // The damage functions get the image by value, so every case starts from the intact bytes.
    struct Case {
        const char* what;
        Damage damage;
        int topic;
        bool found;
        std::vector<std::string> lines;
    } cases[] = {
        {"intact", [](std::string s, std::int32_t) { return s; }, 5, true, {"Title", "one", "two"}},
        {"above 200 still shown", [](std::string s, std::int32_t) { return s; }, 240, true, {"High", "up"}},
        {"hidden flag", [](std::string s, std::int32_t) { return s; }, 9, false, {}},
        {"no such topic", [](std::string s, std::int32_t) { return s; }, 6, false, {}},
        {"number 0", [](std::string s, std::int32_t) { return s; }, 0, false, {}},
        {"number 251", [](std::string s, std::int32_t) { return s; }, 251, false, {}},
        {"short table", [](std::string s, std::int32_t) { return s.substr(0, 999); }, 5, false, {}},
        {"negative offset",
         [](std::string s, std::int32_t) {
             // Topic 5 has its table entry at 4 * (5 - 1) = 16.
             testing::putLe32(s, 16, -4);
             return s;
         },
         5, false, {}},
        {"offset past the end",
         [](std::string s, std::int32_t) {
             testing::putLe32(s, 16, static_cast<std::int32_t>(s.size()) + 100);
             return s;
         },
         5, false, {}},
        {"header cut short", [](std::string s, std::int32_t at) { return s.substr(0, static_cast<std::size_t>(at) + 3); },
         5, false, {}},
        {"block size beyond the file",
         [](std::string s, std::int32_t at) {
             // The length is stored low byte first, so these two bytes make 0x7FFF = 32767, far
             // more than the file holds.
             s[static_cast<std::size_t>(at) + 2] = '\xff';
             s[static_cast<std::size_t>(at) + 3] = '\x7f';
             return s;
         },
         5, false, {}},
        {"line length past the block",
         [](std::string s, std::int32_t at) {
             // "two" claims 200 bytes: the lines before it still show.
             s[static_cast<std::size_t>(at) + 4 + 6 + 4] = static_cast<char>(200);
             return s;
         },
         5, true, {"Title", "one"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        EXPECT_EQ(readTopic(c.damage(good, at5), c.topic, lines), c.found) << c.what;
        // The lines are compared only for a found topic; what a failed read leaves in them is not
        // fixed here.
        if (c.found) {
            EXPECT_EQ(lines, c.lines) << c.what;
        }
    }
}

TEST(HelpFile, BlockLargerThanFreeMemoryIsNotShown) {
    const std::string good = testing::compileHelp("@topic 5 Title\none\n");
    std::vector<std::string> lines;
    platform::setMemoryBudget(1);
    bool found = readTopic(good, 5, lines);
    // The budget outlives the call, so it is put back before the checks. The second read then
    // shows that the image itself was good.
    platform::setMemoryBudget(0);
    EXPECT_FALSE(found);
    EXPECT_TRUE(readTopic(good, 5, lines));
}

TEST(HelpFile, TemplateBlocksReadWholeOrNotAtAll) {
    std::string bigBlock = "@block 214\n";
    // Each line takes 99 characters and a length byte, so the block stays just below the 4096
    // limit.
    for (int i = 0; i < 40; ++i) bigBlock += std::string(99, 'p') + "\n";  // 4 000 bytes
    const std::string good = testing::compileHelp("@topic 5 Title\none\n@block 204\nBARPLOT = 1\nCNOTE =x\n" + bigBlock);
    const std::size_t at204 = static_cast<std::size_t>(testing::offsetOf(good, 204));
    const std::vector<std::string> bar{"BARPLOT = 1", "CNOTE =x"};
    // In the case of the length over 4096, block 204 really has 12 + 9 = 21 bytes, 0x15. Setting
    // the high byte to 0x20 claims 0x2015 = 8213. Even the 4096 bytes then read are too many: only
    // 21 and the 4004 of block 214 follow the header.
    struct Case {
        const char* what;
        std::string bytes;
        int entry;
        std::vector<std::string> lines;
    } cases[] = {
        {"intact", good, 204, bar},
        // The word before the length is not looked at: a topic's hidden flag.
        {"first word set", [&] { std::string s = good; s[at204] = s[at204 + 1] = '\x01'; return s; }(), 204, bar},
        {"4000 bytes", good, 214, std::vector<std::string>(40, std::string(99, 'p'))},
        {"no such entry", good, 205, {}},
        {"entry 0", good, 0, {}},
        {"block cut short", good.substr(0, at204 + 4 + 5), 204, {}},
        {"header cut short", good.substr(0, at204 + 3), 204, {}},
        // A length above 4096 reads 4096 bytes: here past the end of the file.
        {"length over 4096", [&] { std::string s = good; s[at204 + 3] = '\x20'; return s; }(), 204, {}},
        {"short table", good.substr(0, 999), 204, {}},
    };
    for (const Case& c : cases) {
        TempHelpFile f(c.bytes);
        platform::File file;
        ASSERT_TRUE(file.open(f.path(), platform::File::Mode::Read));
        TopicTable table;
        std::vector<std::string> lines;
        // This reader reports failure by an empty list, which is also what remains when the table
        // can't be read.
        if (readTopicTable(file, table)) lines = readTemplateLines(file, table, c.entry);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// Entries come in topic number order, not by title. Blocks are stored in that order too, so
// cutting the file inside topic 30 loses 30 and 200 but keeps 4.
TEST(HelpFile, IndexListsVisibleTopicsUpTo200WithShortTitles) {
    const std::string good = testing::compileHelp(
        "@topic 30 Zebra crossing rules\nz\n@topic 4 Apple\na\n@topic 7 Hidden one\n@hidden\nh\n"
        "@topic 200 Last listed\nl\n@topic 201 Not listed\nn\n");
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::pair<int, std::string>> entries;
    } cases[] = {
        {"intact", good, {{4, "Apple"}, {30, "Zebra crossi"}, {200, "Last listed"}}},
        {"file ends inside topic 30's header",
         good.substr(0, static_cast<std::size_t>(testing::offsetOf(good, 30)) + 3), {{4, "Apple"}}},
        {"title length past the block",
         [&] {
             std::string s = good;
             std::size_t at = static_cast<std::size_t>(testing::offsetOf(good, 4));
             // The title's length byte comes right after the header. The block has 7 bytes left
             // behind it, so the title ends there and takes in the next line's length byte and
             // "a".
             s[at + 4] = static_cast<char>(40);  // "Apple" claims 40 in a block of 8
             return s;
         }(),
         {{4, "Apple\x01" "a"}, {30, "Zebra crossi"}, {200, "Last listed"}}},
    };
    for (const Case& c : cases) {
        TempHelpFile f(c.bytes);
        platform::File file;
        ASSERT_TRUE(file.open(f.path(), platform::File::Mode::Read));
        TopicTable table;
        ASSERT_TRUE(readTopicTable(file, table)) << c.what;
        std::vector<std::pair<int, std::string>> got;
        for (const IndexEntry& e : readIndexEntries(file, table)) got.emplace_back(e.topic, e.title);
        EXPECT_EQ(got, c.entries) << c.what;
    }
}

}  // namespace
}  // namespace qx::help
