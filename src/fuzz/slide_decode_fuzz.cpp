// Feeds arbitrary bytes to the text-screen decoder as a slide's payload
// (the first byte is the transition effect). Beyond the sanitizers' checks
// it holds the decoder to what a shown slide relies on: nothing written
// outside the 4000-byte image, a decoded screen that codes and decodes back
// to itself, and an effect that brings every cell.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "slides/screen_codec.h"
#include "slides/transitions.h"

namespace {

using namespace qx::slides;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

struct Guarded {
    std::uint8_t before[64];
    ScreenImage image;
    std::uint8_t after[64];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int effect = data[0];
    Guarded g;
    std::memset(&g, 0xA5, sizeof g);
    decodeScreen(data + 1, size - 1, g.image);
    for (std::uint8_t b : g.before) check(b == 0xA5);
    for (std::uint8_t b : g.after) check(b == 0xA5);

    // Whatever was decoded codes to at most 4000 bytes and comes back the
    // same, a 0 as 1.
    const std::vector<std::uint8_t> coded = encodeScreen(g.image);
    check(coded.size() <= g.image.size());
    ScreenImage back{};
    check(decodeScreen(coded.data(), coded.size(), back));
    for (std::size_t i = 0; i < back.size(); ++i) check(back[i] == (g.image[i] == 0 ? 1 : g.image[i]));

    ScreenImage screen{};
    copyWithTransition(back, screen, effect, 0, nullptr);
    check(screen == back);
    return 0;
}
