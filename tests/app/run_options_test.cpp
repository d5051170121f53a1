/*
 * Checks how a command line is split into option values and plain words, and the exact message for
 * each line that is refused. Every case starts from a fresh RunOptions and an empty error text,
 * and passes an argument count that includes the program name. Where a line should be accepted,
 * the return value is asserted first, so fields are compared only after a successful parse.
 */
#include "app/run_options.h"

#include <gtest/gtest.h>

namespace qx::app {
namespace {

TEST(RunOptions, ScriptFlagsAndWords) {
    const char* argv[] = {"quorix", "--script", "keys.txt", "--snap", "out.snap", "--snap-attrs", "tour", "visits"};
    RunOptions o;
    std::string err;
    ASSERT_TRUE(parseRunOptions(8, argv, o, err)) << err;
    EXPECT_EQ(o.scriptPath, "keys.txt");
    EXPECT_EQ(o.snapPath, "out.snap");
    // The flag takes no value, so "tour" right after it must end up among the words.
    EXPECT_TRUE(o.snapAttrs);
    EXPECT_EQ(o.words, (std::vector<std::string>{"tour", "visits"}));
}

TEST(RunOptions, Refusals) {
    struct Case {
        std::vector<const char*> argv;
        const char* error;
    } cases[] = {
        {{"quorix", "--script"}, "--script needs a value"},
        {{"quorix", "--bogus"}, "unknown option --bogus"},
        {{"quorix", "--snap", "x"}, "--snap, --snap-attrs and --png-dir need --script"},
        {{"quorix", "--query", "q.que", "tour"}, "--query needs --export"},
        {{"quorix", "--export", "t.sav"}, "--export takes the output file, the survey and optionally the database"},
        {{"quorix", "--export", "t.sav", "a", "b", "c"},
         "--export takes the output file, the survey and optionally the database"},
    };
    // These vectors have no closing null pointer, unlike the argv of main, so the parser has to
    // stop at the count. An export takes one or two words: none and three are both refused.
    for (const Case& c : cases) {
        RunOptions o;
        std::string err;
        EXPECT_FALSE(parseRunOptions(static_cast<int>(c.argv.size()), c.argv.data(), o, err));
        EXPECT_EQ(err, c.error);
    }
}

TEST(RunOptions, ExportWithTheQueryAnywhere) {
    const char* argv[] = {"quorix", "--export", "t.sav", "tour.sur", "--query", "q.que", "tour.dat"};
    RunOptions o;
    std::string err;
    ASSERT_TRUE(parseRunOptions(7, argv, o, err)) << err;
    EXPECT_EQ(o.exportPath, "t.sav");
    // The option and its value are taken out from between the words, which keep their order: the
    // survey first, then the database.
    EXPECT_EQ(o.queryPath, "q.que");
    EXPECT_EQ(o.words, (std::vector<std::string>{"tour.sur", "tour.dat"}));
}

TEST(RunOptions, PlainWordsStartingWithColonStayWords) {
    const char* argv[] = {"quorix", ":"};
    RunOptions o;
    std::string err;
    ASSERT_TRUE(parseRunOptions(2, argv, o, err));
    EXPECT_EQ(o.words, (std::vector<std::string>{":"}));
}

}  // namespace
}  // namespace qx::app
