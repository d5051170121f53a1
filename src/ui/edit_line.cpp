/*
 * Edits one global text in a field of one or more screen rows. startEdit loads the text and its
 * limit into editState(), then editLine loops: layoutRows splits the text into rows, locate finds
 * the cursor among them, waitEvent brings a key, and the key changes the text or ends the loop.
 * The caller learns the outcome from editState() and lastKey(). inputLine wraps this in a box, and
 * inputNumber adds number conversion. As the state is shared, starting a second edit replaces the
 * text of the first.
 */
#include "ui/edit_line.h"

#include <algorithm>
#include <vector>

#include "ui/color_scheme.h"
#include "ui/events.h"
#include "ui/numbers.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::ui {

namespace {

struct Segment {
    int start;   // 0-based index into the text
    int length;
};

// Rows of `width` characters, each broken after the last blank that lies
// beyond column width-12 (at width when there is none).
std::vector<Segment> layoutRows(const std::string& text, int width, int rows) {
    // The result has exactly `rows` entries, with empty ones after the end of the text, so callers
    // may index it by row.
    std::vector<Segment> out;
    int n = static_cast<int>(text.size());
    int p = 0;
    for (int r = 0; r < rows; ++r) {
        if (n - p <= width || r == rows - 1) {
            out.push_back({p, std::min(width, n - p)});
            p += out.back().length;
            if (r < rows - 1 && p >= n) {
                for (int k = r + 1; k < rows; ++k) out.push_back({p, 0});
                break;
            }
            continue;
        }
        // With width 20, indexes 19 down to 9 are searched: a blank at 14 gives a row of 15
        // characters, blank included, and the next row starts at index 15. Without one the row is
        // cut at 20.
        int cut = width;
        for (int i = width - 1; i > width - 12 && i >= 0; --i) {
            if (text[static_cast<std::size_t>(p + i)] == ' ') {
                cut = i + 1;
                break;
            }
        }
        out.push_back({p, cut});
        p += cut;
    }
    return out;
}

// The display row (0-based) and column offset of a 1-based cursor position.
// A cursor just past the text stays on the text's last row unless that row
// is full.
void locate(const std::vector<Segment>& rows, int width, int cursor, int& row, int& offset) {
    int idx = cursor - 1;
    int lastUsed = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (idx < rows[r].start + rows[r].length) {
            row = static_cast<int>(r);
            offset = idx - rows[r].start;
            return;
        }
        if (rows[r].length > 0) lastUsed = static_cast<int>(r);
    }
    const Segment& s = rows[static_cast<std::size_t>(lastUsed)];
    // With rows of 10 and a text of 10, cursor 11 goes to the start of the second row; in a
    // one-row field it stays on the last column, offset 9.
    if (s.length < width || lastUsed + 1 >= static_cast<int>(rows.size())) {
        row = lastUsed;
        offset = std::min(idx - s.start, width - 1);
    } else {
        row = lastUsed + 1;
        offset = 0;
    }
}

// Rewrites the last key so that the caller handles one code for moving on, keeping the shift
// state; endedAsDown tells it from a real Down arrow.
void endAs(std::uint8_t scan) {
    lastKey() = KeyEvent{scan, lastKey().shift, true};
    editState().endedAsDown = true;
}

}  // namespace

EditState& editState() {
    static EditState state;
    return state;
}

// autoAdvance is left as it was, so a caller that depends on it sets it itself, as inputLine does.
// The limit is clamped first because the text is cut to it.
void startEdit(const std::string& text, int maxLength) {
    EditState& e = editState();
    e.maxLength = std::clamp(maxLength, 1, 255);
    e.text = text.substr(0, static_cast<std::size_t>(e.maxLength));
    e.cursor = static_cast<int>(e.text.size()) + 1;
    e.modified = false;
    e.cancelled = false;
}

void editLine(int col, int row, int mode, std::uint8_t colour, int width) {
    EditState& e = editState();
    width = std::max(width, 1);
    // Rounds up: 100 characters in width 60 need 99 / 60 + 1 = 2 rows, and 120 also need 2.
    int rows = (e.maxLength - 1) / width + 1;
    // F2 brings back this text, even after Esc has cleared the field.
    const std::string original = e.text;
    e.cancelled = false;
    e.endedAsDown = false;
    e.cursor = std::clamp(e.cursor, 1, static_cast<int>(e.text.size()) + 1);

    auto draw = [&](std::vector<Segment>& segs) {
        segs = layoutRows(e.text, width, rows);
        for (int r = 0; r < rows; ++r) {
            if (row + r > 23) break;  // never over the status and hint lines
            const Segment& s = segs[static_cast<std::size_t>(r)];
            writeAt(col, row + r, width, colour, std::string_view(e.text).substr(static_cast<std::size_t>(s.start),
                                                                                 static_cast<std::size_t>(s.length)));
        }
    };
    std::vector<Segment> segs;
    draw(segs);
    if (mode > 2) return;
    showCursor(true);
    for (;;) {
        int r = 0, off = 0;
        locate(segs, width, e.cursor, r, off);
        if (row + r > 23) return;
        gotoXY(col + off, row + r);
        waitEvent(false);
        KeyEvent k = lastKey();
        int len = static_cast<int>(e.text.size());
        // Only the key is rewritten; mouseEvent and the zone hits stay for the caller to act on.
        if (input().mouseEvent) {
            endAs(Scan::Down);
            return;
        }
        if (k.extended) {
            switch (k.code) {
                case Scan::Del:
                    if (e.cursor <= len) {
                        e.text.erase(static_cast<std::size_t>(e.cursor - 1), 1);
                        e.modified = true;
                    }
                    break;
                case Scan::Left: e.cursor = std::max(1, e.cursor - 1); break;
                case Scan::Right: e.cursor = std::min(len + 1, e.cursor + 1); break;
                case Scan::ShiftTab: e.cursor = std::max(1, e.cursor - 10); break;
                case Scan::Home: e.cursor = segs[static_cast<std::size_t>(r)].start + 1; break;
                case Scan::Up:
                    if (r == 0) return;
                    // The start index of this row is also the 1-based position of the last
                    // character above it. With rows starting at 0 and 15 and offset 18, min(19,
                    // 15) puts the cursor on 15.
                    e.cursor = std::min(segs[static_cast<std::size_t>(r - 1)].start + off + 1,
                                        segs[static_cast<std::size_t>(r)].start);
                    e.cursor = std::max(e.cursor, 1);
                    break;
                case Scan::Down:
                    if (r + 1 < rows && len >= segs[static_cast<std::size_t>(r + 1)].start &&
                        segs[static_cast<std::size_t>(r + 1)].length > 0) {
                        const Segment& next = segs[static_cast<std::size_t>(r + 1)];
                        // For a last row with start 15 and length 5, offset 12 gives min(27, 20) +
                        // 1 = 21, just past the text.
                        e.cursor = std::min(next.start + off, next.start + next.length) + 1;
                        e.cursor = std::min(e.cursor, len + 1);
                        break;
                    }
                    return;
                case Scan::End: endAs(Scan::Down); return;
                case Scan::F2:
                    e.text = original;
                    e.cursor = static_cast<int>(e.text.size()) + 1;
                    break;
                default: return;  // the caller acts on it (PgUp, PgDn, F-keys...)
            }
        } else {
            switch (k.code) {
                case Ascii::Enter: endAs(Scan::Down); return;
                case Ascii::Esc:
                    // Esc works in two steps: it clears a filled field first and cancels only when
                    // the field is empty.
                    if (e.text.empty()) {
                        e.cancelled = true;
                        return;
                    }
                    e.text.clear();
                    e.cursor = 1;
                    e.modified = true;
                    break;
                case Ascii::Backspace:
                    if (e.cursor > 1) {
                        e.text.erase(static_cast<std::size_t>(e.cursor - 2), 1);
                        --e.cursor;
                        e.modified = true;
                    }
                    break;
                case Ascii::Tab: e.cursor = std::min(len + 1, e.cursor + 10); break;
                case 12:
                    if (shellHooks().saveScreenSlide) shellHooks().saveScreenSlide();
                    break;
                default:
                    if (k.code < 32) break;  // other control keys do nothing here
                    if (len >= e.maxLength) {
                        beep();
                        break;
                    }
                    e.text.insert(static_cast<std::size_t>(e.cursor - 1), 1, static_cast<char>(k.code));
                    ++e.cursor;
                    e.modified = true;
                    if (e.autoAdvance && static_cast<int>(e.text.size()) == e.maxLength) {
                        // The return skips the redraw at the end of the loop, so the last
                        // character is drawn here.
                        draw(segs);
                        endAs(Scan::Down);
                        return;
                    }
                    break;
            }
        }
        draw(segs);
    }
}

// Any ending other than Esc on an empty text accepts the input, including a key such as PgUp that
// makes editLine return. The zones are cleared for the edit, so a click anywhere ends it as Down.
bool inputLine(std::string& buffer, int col, int row, int lines, int width, bool restore,
               const std::string& prompt1, const std::string& prompt2, const std::string& prompt3) {
    ScreenSnapshot saved;
    saveScreen(saved);
    MouseZones savedZones = mouseZones();
    clearMouseZones();
    const std::string* prompts[3] = {&prompt1, &prompt2, &prompt3};
    int count = 0;
    while (count < 3 && !prompts[count]->empty()) ++count;
    std::uint8_t border = color(Role::Border);
    // With row 10, two lines and one prompt the box covers rows 8 to 13: prompt on 9, text on 10
    // and 11, hint on 12.
    drawBox(col - 1, row - count - 1, col + width + 1, row + lines + 1, border, 4, true);
    for (int i = 0; i < count; ++i) writeAt(col, row - count + i, width, border, *prompts[i]);
    writeAt(col, row + lines, width, border, "ESC=Clear, F2=Undo");
    int maxLength = std::min(lines * width, 240);
    startEdit(buffer, maxLength);
    editState().autoAdvance = false;
    editLine(col, row, 0, 7, width);
    bool ok = !editState().cancelled;
    if (ok) {
        std::string t = editState().text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        buffer = t;
    }
    if (restore) restoreScreen(saved);
    mouseZones() = savedZones;
    return ok;
}

// A cancelled edit or a text that does not parse leaves value unchanged, without a message.
void inputNumber(double& value, int col, int row, bool restore, const std::string& prompt) {
    std::string text = realText(value, 4, 0);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!inputLine(text, col, row, 1, 40, restore, prompt)) return;
    ParsedNumber n = parseNumber(text);
    if (n.errorPosition == 0) value = n.value;
}

}  // namespace qx::ui
