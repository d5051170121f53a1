/*
 * Serves byte ranges from one buffer, refilled from the requested position whenever a range is not
 * wholly inside it. The size is taken once, at construction, so later growth of the file is not
 * seen.
 */
#include "transfer/read_ahead.h"

#include <algorithm>

#include "db/field_def.h"
#include "db/record_io.h"
#include "db/shared_file.h"
#include "platform/files.h"

namespace qx::transfer {

ReadAhead::ReadAhead(platform::File& file) : file_(file), size_(file.size()) {}

bool ReadAhead::read(std::int64_t position, std::uint8_t* out, std::int64_t count) {
    if (position < start_ || position + count > start_ + static_cast<std::int64_t>(buffer_.size())) {
        if (size_ < 0) return false;
        const std::int64_t left = size_ - position;
        if (left < count) {
            // No read is tried here, so the code is set by hand for callers that look at
            // lastIoResult.
            platform::lastIoResult() = db::ShortTransfer;
            return false;
        }
        buffer_.resize(static_cast<std::size_t>(std::min(left, std::max(count, PieceBytes))));
        start_ = position;
        if (!db::lockedRead(file_, buffer_.data(), position, static_cast<std::int64_t>(buffer_.size()))) {
            // Emptied so that a later request cannot be served from a failed read.
            buffer_.clear();
            return false;
        }
    }
    std::copy_n(buffer_.begin() + (position - start_), count, out);
    return true;
}

// The caller's position moves along and ends just past the mark, where reading can resume.
std::int64_t ReadAhead::skipToEndMark(std::int64_t& position) {
    std::int64_t count = 0;
    for (;;) {
        std::uint8_t b = 0;
        if (!read(position, &b, 1)) return -1;
        ++position;
        ++count;
        if (b == db::EndMarkByte) return count;
    }
}

}  // namespace qx::transfer
