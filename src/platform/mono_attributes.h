// How a text attribute shows on a terminal without colours. The attributes
// of a monochrome adapter keep their meaning (1 underlined, 7 plain, 70h
// reverse, bit 3 bright); colour attributes, which a settings file may hold
// on such a terminal too, turn lit backgrounds into reverse video and
// coloured text on them into underlined text, so that the current item,
// hot keys and chosen answers stand out from their neighbours.
#pragma once
#include <cstdint>

namespace qx::platform {

struct MonoStyle {
    bool hidden = false;  // text in its own background colour: only the background shows
    bool reverse = false;
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool operator==(const MonoStyle&) const = default;
};

MonoStyle monoStyle(std::uint8_t attr);

}  // namespace qx::platform
