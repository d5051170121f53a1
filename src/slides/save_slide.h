// Saving slides: the compiled graph in the shared buffer, or the text
// screen as it is, appended to the slide file chosen for the run.
#pragma once
#include <vector>

#include "plotcode/graph_records.h"
#include "slides/screen_codec.h"

namespace qx::slides {

inline constexpr int kScreenSlideMemory = 4015;  // free bytes a screen slide needs

// The text-screen record of `image`: header, coded planes, delay the
// current slide delay when positive, else 300; effect 0.
std::vector<std::uint8_t> screenSlideRecord(const ScreenImage& image);

// Saves the graph in the shared buffer (Ctrl-L on a shown graph).
void saveSlide();
// Saves the text screen (Ctrl-L in the widgets); does nothing when it is
// called again from inside its own dialogs.
void saveScreenSlide();

}  // namespace qx::slides
