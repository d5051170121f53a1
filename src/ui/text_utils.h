// Small string helpers shared by every subsystem. Strings are the program's
// length-prefixed texts (at most 255 characters); "blank" means the space
// character only, and letters are the ASCII ones, as the keyword comparisons
// expect.
#pragma once
#include <string>
#include <vector>

namespace qx::ui {

std::string upperCase(std::string s);
// The same in the string's own room, for texts upper-cased over and over.
void upperCaseInPlace(std::string& s);
std::string trimLeft(const std::string& s);
std::string trimRight(const std::string& s);
// Trims both ends and reduces runs of blanks to one blank.
std::string collapseBlanks(const std::string& s);
// Removes every character of `set`, then upper-cases the rest.
std::string removeChars(const std::string& s, const std::string& set);
// 1-based position of the first character of s that occurs in `set`; 0 when none.
int firstOf(const std::string& s, const std::string& set);
// Replaces every character of `set` by a blank.
std::string blankChars(std::string s, const std::string& set);
// Removes leading blanks from s and moves the characters up to the first
// blank or comma into `word`; a comma right after the word goes too, so a
// loop over nextWord never stalls on a stray comma. False when word is empty.
bool nextWord(std::string& s, std::string& word);
bool isBlank(const std::string& s);   // blanks only (an empty text is blank)
bool hasText(const std::string& s);   // something left after removing blanks
// The label of a menu item ("@Save colors:hint" gives "Save colors"): the
// part before ":", without "@", lower case but for an upper-case first letter.
std::string menuLabelText(const std::string& item);
// Removes blanks and "_" and upper-cases; cut to maxLength when that is
// positive. Keywords are compared in this form.
std::string noBlanksUpper(const std::string& s, int maxLength = 0);
// The words of `text` in lines of at most `width` characters, one blank
// between words; a word longer than a line is cut. A line feed or carriage
// return ends a line, so two in a row (CR LF aside) give an empty line.
std::vector<std::string> wrapWords(const std::string& text, int width);

}  // namespace qx::ui
