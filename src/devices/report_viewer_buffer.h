// The report viewer's scroll-back store: 12000 bytes of lines, each kept as
// its length byte, its characters and its length byte again, so it can be
// walked both ways. Column-header lines come first and stay; body lines
// follow, and the oldest body lines are dropped in blocks of at least 500
// bytes when a new line does not fit.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace qx::devices {

class ViewerBuffer {
public:
    static constexpr int Capacity = 12000;
    static constexpr int DropBlock = 500;
    static constexpr int MaxLine = 255;

    void clear();
    // Stores a line (cut to 255 characters) and returns its offset. A header
    // line is only taken before the first body line. `dropped` tells how many
    // bytes of old body lines went to make room; every offset at or after
    // the first body line moved down by that much (offsets of dropped lines
    // are gone).
    int append(std::string_view text, bool header);
    int dropped() const { return dropped_; }

    std::string_view lineAt(int offset) const;
    // The neighbouring stored line, or -1 at either end.
    int next(int offset) const;
    int previous(int offset) const;

    int firstBodyLine() const { return firstBody_; }
    int lastLine() const { return last_; }   // -1 while empty
    int endOffset() const { return end_; }   // start of the free space
    bool hasBody() const { return end_ > firstBody_; }
    int freeBytes() const { return Capacity - end_; }

private:
    void dropOldest(int needed);

    std::array<std::uint8_t, Capacity> bytes_{};
    int firstBody_ = 0;
    int last_ = -1;
    int end_ = 0;
    int dropped_ = 0;
};

}  // namespace qx::devices
