// Waiting on a slide that is up, on the graphics screen or the text screen:
// what the slide show and the demonstrations share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/input_event.h"

namespace qx::slides {

// Waits up to `cs` hundredths (-1: until a key) on the slide shown; the key
// that ended the wait, read into lastKey(), or nothing when the time ran
// out. The end of the input counts as Esc; so does a mouse press when
// `clickEnds` (input().mouseEvent then tells it apart), else presses are
// passed over.
std::optional<platform::KeyEvent> waitOnSlide(int cs, bool clickEnds = false);

// Waits `cs` hundredths (at least one, so that a key is looked for even in
// a loop of slides without a delay); when `pauses`, Enter or Space holds the
// slide until the next key, which is then the one given.
std::optional<platform::KeyEvent> holdSlide(int cs, bool pauses, bool clickEnds = false);

// The record (`size` bytes) shown from the shared slide buffer and held as
// holdSlide holds it; the text screen back after. The key, as holdSlide's.
std::optional<platform::KeyEvent> showSlide(const std::uint8_t* record, std::size_t size, int cs, bool pauses,
                                            bool clickEnds = false);

// The key is a plain Esc.
bool isEscape(const std::optional<platform::KeyEvent>& key);

}  // namespace qx::slides
