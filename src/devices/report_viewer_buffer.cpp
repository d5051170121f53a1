/*
 * Keeps lines of text back to back in one fixed byte array, addressed by offset. append writes at
 * end_ and, when space runs out, has dropOldest slide the remaining body lines down over the old
 * ones. Offsets held by a caller must then be lowered by dropped() before lineAt, next or previous
 * gets them.
 */
#include "devices/report_viewer_buffer.h"

#include <algorithm>
#include <cstring>

namespace qx::devices {

void ViewerBuffer::clear() {
    firstBody_ = 0;
    last_ = -1;
    end_ = 0;
    dropped_ = 0;
}

void ViewerBuffer::dropOldest(int needed) {
    // Whole lines from the start of the body: a block of at least 500 bytes,
    // and more when the new line needs it.
    int cut = firstBody_;
    // Lines of 80 characters take 82 bytes each, so seven go (574 bytes), as six free only 492.
    while (cut < end_ && ((cut - firstBody_) < DropBlock || (Capacity - end_) + (cut - firstBody_) < needed))
        cut += bytes_[cut] + 2;
    int gone = cut - firstBody_;
    if (gone == 0) return;
    std::memmove(bytes_.data() + firstBody_, bytes_.data() + cut, static_cast<std::size_t>(end_ - cut));
    end_ -= gone;
    last_ = end_ > firstBody_ ? last_ - gone : (firstBody_ > 0 ? previous(firstBody_) : -1);
    dropped_ = gone;
}

int ViewerBuffer::append(std::string_view text, bool header) {
    dropped_ = 0;
    if (text.size() > MaxLine) text = text.substr(0, MaxLine);
    int need = static_cast<int>(text.size()) + 2;
    if (header && hasBody()) header = false;
    if (end_ + need > Capacity) {
        if (header) return -1;  // headers never push out the body they head
        dropOldest(need);
        // Reached when the headers leave too little room; the body is already gone, so dropped()
        // counts even with -1.
        if (end_ + need > Capacity) return -1;
    }
    int at = end_;
    auto len = static_cast<std::uint8_t>(text.size());
    bytes_[at] = len;
    std::memcpy(bytes_.data() + at + 1, text.data(), text.size());
    bytes_[at + 1 + len] = len;
    end_ += need;
    last_ = at;
    if (header) firstBody_ = end_;
    return at;
}

std::string_view ViewerBuffer::lineAt(int offset) const {
    if (offset < 0 || offset >= end_) return {};
    return {reinterpret_cast<const char*>(bytes_.data() + offset + 1), bytes_[offset]};
}

int ViewerBuffer::next(int offset) const {
    if (offset < 0 || offset >= end_) return -1;
    int n = offset + bytes_[offset] + 2;
    return n < end_ ? n : -1;
}

int ViewerBuffer::previous(int offset) const {
    if (offset <= 0 || offset > end_) return -1;
    // The byte before a line is the length of the one above: with "abc" stored at 0, previous(5)
    // reads 3 and gives 0.
    return offset - bytes_[offset - 1] - 2;
}

}  // namespace qx::devices
