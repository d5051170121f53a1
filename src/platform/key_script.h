// Key scripts: the input of scripted runs (`quorix --script FILE`), and of
// keyboard macros. A script is tokens separated by white space:
//
//   "text"          types its characters (UTF-8 in the file, CP437 on screen;
//                   \" and \\ are the only escapes)
//   <Name>          one key, as a PC keyboard sends it: Enter Esc Tab BS Del
//                   Ins Home End PgUp PgDn Up Down Left Right Space F1..F12,
//                   with prefixes S- C- A- (S-F1, C-Home, C-S-Left, A-X, C-L)
//                   and LS- for the left Shift key (LS-Esc); any case
//   <Click C R>     left mouse button at column C (1..80), row R (1..25)
//   <RClick C R>    the right button
//   <Wait N>        N hundredths of a second pass before the next key
//   <Snap [label]>  records the screen; unlabelled snaps take their place
//                   among all snaps (1, 2, ...) as the label
//   # ...           a comment to the end of the line
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_source.h"
#include "platform/snapshot_writer.h"

namespace qx::platform {

struct ScriptItem {
    enum class Kind { Event, Wait, Snap } kind = Kind::Event;
    InputEvent event;   // Kind::Event: a key or mouse press
    int waitCs = 0;     // Kind::Wait: hundredths still to pass
    std::string label;  // Kind::Snap
    int line = 0;       // where the token stands in the script
};

struct ScriptError {
    int line = 0;       // 1-based; 0 when the file itself could not be used
    std::string token;  // the offending token as written (or the path)
    std::string message;
};

// "FILE:LINE: TOKEN: MESSAGE", the form in which a refused script is reported.
std::string scriptErrorText(const std::string& path, const ScriptError& err);

// One key by its script name without the brackets ("Enter", "S-F1", "c-home",
// "LS-Esc"). S- sets the right Shift bit, so that LS- stays distinguishable;
// code that asks whether Shift is held tests both bits. False when the name
// is not a key, or the modifiers make no key a PC keyboard sends.
bool keyByName(std::string_view name, KeyEvent& out);

// Appends the items of `text` to `out`. At the first malformed token returns
// false with `err` naming it; `out` then holds the items before it.
bool parseKeyScript(std::string_view text, std::vector<ScriptItem>& out, ScriptError& err);

struct ScriptOptions {
    std::string snapPath;  // where snapshots go; empty: standard output
    bool attrs = false;    // add the attribute rows to text snapshots
    std::string pngDir;    // graphics snapshots; empty: the current directory
};

// Plays a script to the program. Time only passes through <Wait>: next()
// sleeps the services() clock for it (instantly, on the virtual clock), and
// delays the program makes by itself use it up through timePassed().
// Snaps record services().screen when the program next asks for input.
class ScriptInput final : public InputSource {
public:
    ScriptInput(std::vector<ScriptItem> items, std::unique_ptr<SnapshotWriter> snapshots);

    // Writes the snaps in front, lets the Waits in front pass on the clock
    // and returns the key or click behind them. A timeout that runs out
    // within the Waits (or as they end) uses up that much and returns false.
    // At the end of the script writes the `end` snapshot (once) and returns
    // an event of Kind::End, on this and every later call.
    bool next(InputEvent& event, int timeoutCs) override;
    // True when a key or click is next; a <Wait> in front means it has not
    // arrived yet.
    bool pending() override;
    // The program let cs pass by itself (a delay): uses up that much of the
    // Waits in front, taking the snaps that fall due on the way.
    void timePassed(int cs) override;

    SnapshotWriter& snapshots() { return *snapshots_; }
    bool ended() const { return ended_; }
    std::size_t remaining() const { return items_.size(); }

private:
    void writeSnap(const std::string& label);
    void writeSnapsInFront();

    std::deque<ScriptItem> items_;
    std::unique_ptr<SnapshotWriter> snapshots_;
    bool ended_ = false;
};

// Reads and parses the script at `path` and opens the snapshot output. Null
// with `err` set when the file cannot be read, a token is malformed, or the
// snapshot file cannot be created.
std::unique_ptr<ScriptInput> loadKeyScript(const std::string& path, ScriptOptions opts, ScriptError& err);

}  // namespace qx::platform
