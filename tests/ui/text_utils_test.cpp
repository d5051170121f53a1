/*
 * Checks the string helpers for case, blanks, character sets, word lists, menu labels and
 * wrapping, each from a table of inputs and expected results. Most of them return a new string.
 * nextWord is different: it shortens the list it is given and puts the word in its second
 * argument, so its test also checks what both hold at the end.
 */
#include "ui/text_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx::ui {
namespace {

TEST(TextUtils, TransformsOfOneString) {
    struct Case {
        const char* in;
        const char* upper, *left, *right, *collapsed, *noBlanks;
    };
    // Upper-casing changes only ASCII letters. noBlanksUpper removes underscores as well as
    // blanks, so "Save_colors now" becomes "SAVECOLORSNOW", while collapseBlanks keeps the
    // underscore.
    const Case cases[] = {
        {"", "", "", "", "", ""},
        {"   ", "   ", "", "", "", ""},
        {"  a  b  ", "  A  B  ", "a  b  ", "  a  b", "a b", "AB"},
        {"Save_colors now", "SAVE_COLORS NOW", "Save_colors now", "Save_colors now", "Save_colors now",
         "SAVECOLORSNOW"},
        {"\x82t\xe9 z", "\x82T\xe9 Z", "\x82t\xe9 z", "\x82t\xe9 z", "\x82t\xe9 z", "\x82T\xe9Z"},  // CP437 bytes stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(upperCase(c.in), c.upper);
        EXPECT_EQ(trimLeft(c.in), c.left);
        EXPECT_EQ(trimRight(c.in), c.right);
        EXPECT_EQ(collapseBlanks(c.in), c.collapsed);
        EXPECT_EQ(noBlanksUpper(c.in), c.noBlanks);
        // A string counts as blank exactly when collapsing leaves nothing, so the expected value
        // comes from that column.
        EXPECT_EQ(isBlank(c.in), std::string(c.collapsed).empty());
        EXPECT_EQ(hasText(c.in), !std::string(c.collapsed).empty());
    }
}

TEST(TextUtils, CharacterSets) {
    struct Case {
        const char* s, *set;
        const char* removed;
        int first;
        const char* blanked;
    };
    // Positions from firstOf count from 1, with 0 for no match. removeChars also upper-cases,
    // whereas blankChars keeps case and length by putting one blank for each character found.
    const Case cases[] = {
        {"a,b;c", ",;", "ABC", 2, "a b c"},
        {"abc", "xyz", "ABC", 0, "abc"},
        {"", ",", "", 0, ""},
        {"{name}+", "{}+-", "NAME", 1, " name  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(removeChars(c.s, c.set), c.removed);
        EXPECT_EQ(firstOf(c.s, c.set), c.first);
        EXPECT_EQ(blankChars(c.s, c.set), c.blanked);
    }
}

TEST(TextUtils, NextWordWalksAList) {
    struct Case {
        const char* in;
        std::vector<std::string> words;  // the words returned before false
        const char* left;                // what is left after the last call
    };
    const Case cases[] = {
        {"  12, 13 14", {"12", "13", "14"}, ""},
        {"one", {"one"}, ""},
        {"", {}, ""},
        {"   ", {}, ""},
        {"a,,b", {"a"}, "b"},  // an empty field ends the walk; its comma is used up
        {"a ,b", {"a"}, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // nextWord eats the string from the front, so it works on a copy. For "a,,b" the first
        // call takes "a" and its comma; the second meets an empty field, uses up that comma and
        // returns false with "b" left. False therefore does not prove that the list is used up.
        std::string s = c.in, word;
        std::vector<std::string> got;
        while (nextWord(s, word)) got.push_back(word);
        EXPECT_EQ(got, c.words);
        EXPECT_TRUE(word.empty());
        EXPECT_EQ(s, c.left);
    }
}

TEST(TextUtils, MenuLabelsAndKeywords) {
    struct Case {
        const char* item, *label;
    };
    // The label ends at the colon, loses its '@' and gets a capital first letter with the rest in
    // lower case.
    const Case cases[] = {
        {"@Save colors:Save color choices to Quorix.INI file", "Save colors"},
        {"ch@Osen:Chosen button in multiple choice answers", "Chosen"},
        {"e@Xit", "Exit"},
        {"LCD", "Lcd"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(menuLabelText(c.item), c.label) << c.item;

    struct Cut {
        const char* s;
        int max;
        const char* out;
    };
    // A maximum of zero or less means no limit.
    const Cut cuts[] = {{"long_keyword here", 4, "LONG"}, {"ab", 4, "AB"}, {"a b c", 0, "ABC"}, {"abc", -1, "ABC"}};
    for (const Cut& c : cuts) EXPECT_EQ(noBlanksUpper(c.s, c.max), c.out) << c.s << " " << c.max;
}

TEST(TextUtils, WrapWords) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // A word longer than the width is cut into full-width pieces, and its remainder shares a line
    // with the next word: "longestword" at width 5 gives "longe", "stwor" and then "d b". An empty
    // line in the text is kept, but a final line break adds none. A width of 0 gives no lines at
    // all.
    const Case cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"  one   two  ", 7, {"one two"}},
        {"exactly", 7, {"exactly"}},
        {"a longestword b", 5, {"a", "longe", "stwor", "d b"}},
        {"one\n\ntwo", 20, {"one", "", "two"}},
        {"one\r\ntwo\r", 20, {"one", "two"}},
        {"", 10, {}},
        {"one", 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapWords(c.text, c.width), c.lines) << c.text << " " << c.width;
}

}  // namespace
}  // namespace qx::ui
