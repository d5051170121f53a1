/*
 * Packs a text screen into run-length coded bytes and unpacks it. Coding appends the plane of even
 * bytes, then the plane of odd bytes, to one buffer. Decoding walks the stream once, with a single
 * output position that crosses from the first plane to the second by itself.
 */
#include "slides/screen_codec.h"

namespace qx::slides {

namespace {

constexpr std::size_t kCells = platform::ScreenBytes / 2;

// Appends one plane (byte `first`, then every second byte) to `out`.
void encodePlane(const ScreenImage& image, std::size_t first, std::vector<std::uint8_t>& out) {
    // The swap comes before runs are compared, so neighbouring 0s and 1s join into one run.
    auto at = [&](std::size_t cell) {
        const std::uint8_t b = image[first + 2 * cell];
        return b == 0 ? std::uint8_t{1} : b;
    };
    std::size_t cell = 0;
    while (cell < kCells) {
        const std::uint8_t value = at(cell);
        std::size_t run = 1;
        while (cell + run < kCells && run < kLongestRun && at(cell + run) == value) ++run;
        // Four equal bytes are the shortest run a triple makes smaller. A blank plane of 2000
        // cells becomes seven runs of 251 and one of 243: 24 bytes.
        if (run > 3) {
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(value);
        } else {
            out.insert(out.end(), run, value);
        }
        cell += run;
    }
}

}  // namespace

std::vector<std::uint8_t> encodeScreen(const ScreenImage& image) {
    std::vector<std::uint8_t> out;
    out.reserve(256);
    encodePlane(image, 0, out);
    encodePlane(image, 1, out);
    return out;
}

bool decodeScreen(const std::uint8_t* data, std::size_t length, ScreenImage& image) {
    // Output positions run 0, 2, ... 3998, then 1, 3, ... 3999.
    std::size_t pos = 0;
    const auto size = image.size();
    auto put = [&](std::uint8_t value, std::size_t count) {
        for (; count > 0 && pos < size; --count) {
            image[pos] = value;
            pos += 2;
            if (pos == size) pos = 1;
            else if (pos == size + 1) pos = size;  // the last attribute: full
        }
        return count == 0;
    };
    std::size_t i = 0;
    while (i < length && pos < size) {
        const std::uint8_t b = data[i++];
        if (b != 0) {
            put(b, 1);
            continue;
        }
        if (i + 2 > length) return false;  // a run cut off at its start
        const std::uint8_t count = data[i];
        const std::uint8_t value = data[i + 1];
        i += 2;
        // A run too long for the screen fills what is left and fails here; a count of 0 writes
        // nothing and goes on.
        if (!put(value, count)) return false;
    }
    return pos >= size && i == length;
}

}  // namespace qx::slides
