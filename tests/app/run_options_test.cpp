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
    };
    for (const Case& c : cases) {
        RunOptions o;
        std::string err;
        EXPECT_FALSE(parseRunOptions(static_cast<int>(c.argv.size()), c.argv.data(), o, err));
        EXPECT_EQ(err, c.error);
    }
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
