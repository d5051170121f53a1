// The line editor behind input lines and form fields. It works on one global
// text with a maximum length; what ended the editing is left in lastKey()
// (Enter and End show as Down).
#pragma once
#include <cstdint>
#include <string>

namespace qx::ui {

struct EditState {
    std::string text;        // at most 255 characters
    int maxLength = 255;
    bool autoAdvance = false;  // typing the last allowed character ends the field as Down
    bool modified = false;
    bool cancelled = false;
    // Enter, End, a click or a full box ended the editing: lastKey() shows
    // Down although the Down arrow was not pressed.
    bool endedAsDown = false;
    int cursor = 1;          // 1-based position in text, up to size + 1
};

EditState& editState();
// Prepares the editor for `text` with the cursor after its end.
void startEdit(const std::string& text, int maxLength);
// Edits editState().text on screen at (col, row) over rows of `width`
// characters; mode above 2 only shows the text.
void editLine(int col, int row, int mode, std::uint8_t colour, int width);

// A boxed editor for at most lines*width characters (capped at 240), with up
// to three prompts above it. True (and buffer = the text, trailing blanks
// removed) unless the user cancelled with Esc on an empty text.
bool inputLine(std::string& buffer, int col, int row, int lines, int width, bool restore,
               const std::string& prompt1, const std::string& prompt2 = "", const std::string& prompt3 = "");
// Edits a number shown with up to four decimals; a valid number replaces value.
void inputNumber(double& value, int col, int row, bool restore, const std::string& prompt);

}  // namespace qx::ui
