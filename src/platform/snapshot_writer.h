// Snapshots of scripted runs: the text screen written as lines of UTF-8 text
// (and optionally of attribute hex), so tests and users can compare runs.
//
//   --- snap LABEL
//   25 rows of 80 characters
//   [25 rows of 160 lower-case hex digits, with the attrs flag]
//
// In graphics mode a snapshot is one line instead, `--- snap LABEL png PATH`,
// naming the PNG file the graphics layer wrote.
#pragma once
#include <cstdio>
#include <functional>
#include <string>

#include "platform/text_screen.h"

namespace qx::platform {

// The text form of one snapshot, ending in a newline.
std::string formatSnapshot(const std::string& label, const TextScreen& screen, bool attrs);

class SnapshotWriter {
public:
    // Writes to `out`; closes it at the end when `owned`. Standard output is
    // never owned.
    SnapshotWriter(std::FILE* out, bool owned, bool attrs, std::string pngDir);
    ~SnapshotWriter();
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;

    // Set by the graphics layer. Called with the PNG path for a snapshot;
    // returns true when the program is in graphics mode and the surface was
    // written there, false to fall back to the text screen.
    std::function<bool(const std::string& pngPath)> graphicsSnapshot;

    // Records `screen` (or the graphics surface) under `label`; flushed at
    // once so a run that dies later still leaves what it saw.
    void write(const std::string& label, const TextScreen& screen);
    std::string pngPath(const std::string& label) const;
    int written() const { return written_; }

private:
    std::FILE* out_;
    bool owned_;
    bool attrs_;
    std::string pngDir_;
    int written_ = 0;
};

}  // namespace qx::platform
