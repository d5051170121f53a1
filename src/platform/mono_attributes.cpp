#include "platform/mono_attributes.h"

namespace qx::platform {

MonoStyle monoStyle(std::uint8_t attr) {
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07, hue = fg & 0x07;
    MonoStyle s;
    s.blink = (attr & 0x80) != 0;
    s.reverse = bg != 0;
    if (fg == bg) {
        s.hidden = true;
        return s;
    }
    s.bold = (fg & 0x08) != 0;
    // On a dark ground only blue underlines, as on the monochrome adapter
    // (green, cyan... are its plain text); on a lit ground every hue but
    // black, grey and white does, or yellow on grey would read as white on grey.
    s.underline = bg == 0 ? hue == 1 : hue != 0 && hue != 7;
    return s;
}

}  // namespace qx::platform
