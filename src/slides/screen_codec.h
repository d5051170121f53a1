// The text-screen slide: the 4000 bytes of the 80x25 screen as two
// run-length coded planes, the 2000 characters first, then the 2000
// attributes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text_screen.h"

namespace qx::slides {

using ScreenImage = platform::TextScreen::Bytes;

// The longest run one triple (0, count, value) holds.
inline constexpr int kLongestRun = 251;

// Both planes coded: a run of more than three equal bytes is 0, count,
// value; shorter runs are the value repeated. Byte 0 is stored as 1 (0
// starts a run), so a cell of attribute 0 comes back with attribute 1.
std::vector<std::uint8_t> encodeScreen(const ScreenImage& image);

// Decodes `length` bytes into `image`: the values fill every second byte
// from 0 (the characters), then from 1 (the attributes). Damaged data never
// reaches past either buffer: a run longer than the room left is cut, and
// bytes beyond the full screen are ignored. False when the data ran out
// before the screen was full or ran on past it (what was decoded stays).
bool decodeScreen(const std::uint8_t* data, std::size_t length, ScreenImage& image);

}  // namespace qx::slides
