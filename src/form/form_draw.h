// Drawing the form area (rows 3-23): which item stands on which row, and
// each item as the mode shows it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "form/form.h"

namespace qx::form {

// Puts the items on the rows from the first item shown downwards (enabled
// items only) and draws them.
void drawFormRows(const FormSession& session);
// Moves the shown part so that the highlight is on it (a question of a
// single-screen section gets the screen to itself), then draws the rows.
void showCurrent(const FormSession& session);
// The row the item stands on; 0 when it is not shown.
int rowOf(int index);
// Draws one input line; `typing` (when not null) stands for its answer
// while a date or time is being typed.
void drawInputLine(int index, int row, const FormSession& session, const std::string* typing = nullptr);
// One part of an item's line: its text from a column in a colour; a
// width above 0 makes it a box of exactly that many cells.
struct ItemPiece {
    int column = 1;
    std::string text;
    std::uint8_t colour = 0;
    int width = 0;
};
// Who the item is drawn for: the screen, or paper (a blank questionnaire,
// or a case with its chosen responses ticked).
enum class ItemUse { Screen, PrintBlank, PrintCase };
// The parts of one item as the screen and the printout show it.
std::vector<ItemPiece> itemPieces(int index, const FormSession& session, ItemUse use = ItemUse::Screen);
// The same laid over blanks as one line of text, trailing blanks removed.
std::string itemLineText(int index, const FormSession& session, ItemUse use);
// A "!" line with each "{name}" replaced by that field's current answer.
std::string fieldTextLine(const std::string& text);

}  // namespace qx::form
