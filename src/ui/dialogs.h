// Message boxes, choice boxes and notices.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qx::ui {

// Lines message and line2 (when not empty), an empty line and "Press any key",
// in the Notes colour, `title` (when not empty) on the top frame. A message
// starting with the bell character (7) beeps.
void messageBox(const std::string& message, const std::string& line2 = "", const std::string& title = "");
// Shows the lines in a style-3 box with shadow, centred, each cut to 70
// characters; `title` (when not empty) stands on the top frame. Waits for one
// key or click.
void showLines(const std::vector<std::string>& lines, std::uint8_t colour, const std::string& title = "");
// Sets the flag that makes the next showLines show " F2 - print " on its frame.
void offerPrintOnNextBox();
// A row of 1..3 buttons under two text lines; result 1..count, 0 for Esc.
int choiceBox(const std::string& label1, const std::string& label2, const std::string& label3, int count,
              int initial, const std::string& message, const std::string& line2);
bool yesNo(const std::string& message, const std::string& line2, int initial);
// A blinking box that stays while work goes on; no key is awaited.
void showNotice(const std::string& text);

}  // namespace qx::ui
