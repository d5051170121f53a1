// Little-endian integers inside header and descriptor buffers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace qx::db {

// The lower byte comes first: 0x34 then 0x12 reads as 0x1234. Nothing checks the range, so at + 1
// must lie inside b.
inline std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}
inline std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}
inline void putLe16(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
inline void putLe32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
    // Low half first, matching le32: 0x12345678 is stored as 78 56 34 12.
    putLe16(b, at, v & 0xFFFF);
    putLe16(b, at + 2, v >> 16);
}

}  // namespace qx::db
