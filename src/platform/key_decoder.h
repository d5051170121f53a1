// Turns the bytes a terminal sends into input events with BIOS key codes.
// Pure: no terminal, no clock. The caller feeds what it read and says when
// the escape timeout has run out, so a lone ESC can be told from the start of
// a sequence.
#pragma once
#include <string>
#include <string_view>

#include "platform/input_event.h"

namespace qx::platform {

// What the terminal sends for keys whose bytes differ between terminals;
// computed once when the terminal is opened.
struct TermKeys {
    // The byte the Backspace key sends (0x7F or 0x08). The other of the two
    // is what most terminals send for Ctrl-Backspace.
    std::uint8_t backspace = 0x7F;
};

class KeyDecoder {
public:
    explicit KeyDecoder(TermKeys keys = {}) : keys_(keys) {}

    void feed(std::string_view bytes) { buffer_.append(bytes); }
    // Takes the next complete event off the front. With flushPartial (the
    // escape timeout expired) an incomplete sequence at the end is resolved
    // too: a lone ESC becomes the Esc key, anything else is dropped. Bytes
    // that form no known key are dropped whole, never delivered as text.
    bool pop(InputEvent& out, bool flushPartial);
    // True when bytes are waiting that may still become a key.
    bool hasPartial() const { return !buffer_.empty() || skipping_; }
    void clear() {
        buffer_.clear();
        skipping_ = false;
    }

private:
    TermKeys keys_;
    std::string buffer_;
    bool skipping_ = false;  // inside a sequence too long to be a key
};

}  // namespace qx::platform
