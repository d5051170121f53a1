// A database file read ahead in large pieces, with the locked read (so
// another station's lock is waited for), any byte range served from them:
// record after record without a system call for each.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/file.h"

namespace qx::transfer {

class ReadAhead {
public:
    static constexpr std::int64_t PieceBytes = 64 * 1024;

    explicit ReadAhead(platform::File& file);

    // `count` bytes at `position`; false on a read error (its code in
    // lastIoResult), or with 250 (short transfer) when the file ends first.
    bool read(std::int64_t position, std::uint8_t* out, std::int64_t count);

    // Reads single bytes from `position` up to and including the next AFh;
    // the count read, or -1 when the file ended first.
    std::int64_t skipToEndMark(std::int64_t& position);

private:
    platform::File& file_;
    std::int64_t size_;
    std::int64_t start_ = 0;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace qx::transfer
