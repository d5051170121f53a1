/*
 * Checks how a typed path is cut into directory, base name and extension, and how command-line
 * arguments become one text. Both tests walk a table of cases. The second feeds each case through
 * the vector and the argc/argv forms of the same function, so the two must agree.
 */
#include "ui/path_split.h"

#include <gtest/gtest.h>

#include "platform/files.h"

namespace qx::ui {
namespace {

TEST(SplitPath, TypedPaths) {
    // A name typed without a directory gets the current one exactly as the platform returns it,
    // not upper-cased, so the expected value is read at run time.
    const std::string here = platform::currentDirectory();
    struct Case {
        const char* typed;
        std::string directory;
        const char* baseName, *extension;
    };
    // The extension starts at the last dot, blanks inside a path are dropped, and a drive such as
    // "a:" counts as a directory.
    const Case cases[] = {
        {"c:\\data\\tour.sur", "C:\\DATA\\", "TOUR", ".SUR"},
        {"tour", here, "TOUR", ""},
        {"tour.sur", here, "TOUR", ".SUR"},
        {"/home/ann/data/tour.sur", "/HOME/ANN/DATA/", "TOUR", ".SUR"},
        {"data/sub\\x.dat", "DATA/SUB\\", "X", ".DAT"},
        {"a:tour.dat", "A:", "TOUR", ".DAT"},
        {" c:\\my data\\ tour .sur", "C:\\MYDATA\\", "TOUR", ".SUR"},
        {"customersatisfaction.survey", here, "CUSTOMERSATISFACTION", ".SURVEY"},  // long names stay whole
        {"tour.sur.bak", here, "TOUR.SUR", ".BAK"},
        {"c:\\data\\", "C:\\DATA\\", "", ""},
        {"tour.", here, "TOUR", "."},
        {"", here, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PathParts p = splitPath(c.typed);
        EXPECT_EQ(p.directory, c.directory);
        EXPECT_EQ(p.baseName, c.baseName);
        EXPECT_EQ(p.extension, c.extension);
    }
    // back() on an empty string is undefined, so this check has to stop the test first.
    ASSERT_FALSE(here.empty());
    EXPECT_EQ(here.back(), '/');
}

TEST(CommandLineText, JoinsParameters) {
    struct Case {
        std::vector<std::string> args;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{"tourism"}, "tourism"},
        {{"tourism", "survey1"}, "tourism survey1"},
        {{"tourism,survey1"}, "tourism survey1"},
        {{"tourism/gotsr"}, "tourism gotsr"},
        {{":tourism", "GOTSR"}, ":tourism GOTSR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commandLineText(c.args), c.text);
        // The first element stands for the program name and must not appear in the joined text.
        std::vector<const char*> argv{"quorix"};
        for (const std::string& a : c.args) argv.push_back(a.c_str());
        EXPECT_EQ(commandLineText(static_cast<int>(argv.size()), argv.data()), c.text);
    }
}

}  // namespace
}  // namespace qx::ui
