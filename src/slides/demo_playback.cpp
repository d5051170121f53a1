#include "slides/demo_playback.h"

#include <algorithm>
#include <vector>

#include "graphics/graphics.h"
#include "graphics_terminal/graphics_mode.h"
#include "slides/demo_file.h"
#include "slides/slide_state.h"
#include "slides/slide_wait.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace qx::slides {

namespace {

int displayTime(const std::uint8_t* record) {
    const int current = slideState().currentDelay;
    if (current > 0) return current;
    return std::max(kShortestDemoSlide, record[6] | (record[7] << 8));
}

// Plays the block until Esc, a click or a record that is not sound; true
// for a click.
bool playBlock(const std::vector<std::uint8_t>& block) {
    std::size_t position = 0;
    for (;;) {
        // The last record leads back to the first.
        if (position + 1 >= block.size()) position = 0;
        const std::size_t size = demoRecordAt(block, position);
        if (size == 0) return false;
        const std::uint8_t* record = block.data() + position;
        position += size;
        const auto key = showSlide(record, size, displayTime(record), true, true);
        if (isEscape(key)) return ui::input().mouseEvent;
    }
}

}  // namespace

bool playDemo(const std::string& fileName, int k) {
    if (k < 1) return false;
    if (graphics::Graphics::detect() == graphics::Adapter::None) {
        ui::messageBox("Graphics board required");
        return false;
    }
    std::vector<std::uint8_t> block;
    if (!readDemoBlock(fileName, k, block)) return false;
    ui::ScreenSnapshot saved;
    ui::saveScreen(saved);
    ui::messageBox(kDemoStartMessage, kDemoStartDetail);
    ui::showCursor(false);  // a slide is a picture; the snapshot brings the cursor back
    const bool clicked = playBlock(block);
    graphics::leaveGraphics();
    ui::restoreScreen(saved);
    return clicked;
}

}  // namespace qx::slides
