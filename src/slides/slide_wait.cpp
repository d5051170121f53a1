/*
 * Shows a slide and waits for what ends it. showSlide copies the record into the shared buffer,
 * has renderSlide draw from there, waits through holdSlide and then leaves graphics mode.
 * waitOnSlide listens on whichever screen is up, and an empty result tells its callers that the
 * time ran out.
 */
#include "slides/slide_wait.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphics_terminal/graphics_mode.h"
#include "platform/services.h"
#include "plotcode/graph_builder.h"
#include "slides/render_slide.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace qx::slides {

using platform::InputEvent;
using platform::KeyEvent;
namespace Ascii = platform::Ascii;

std::optional<KeyEvent> waitOnSlide(int cs, bool clickEnds) {
    auto& svc = platform::services();
    const std::int64_t end = svc.clock->monotonicCs() + cs;
    for (;;) {
        // Worked out anew each round, so a passed-over event does not lengthen the wait: after one
        // at 120 of 300 hundredths, 180 are left.
        int left = -1;
        if (cs >= 0) {
            const std::int64_t rest = end - svc.clock->monotonicCs();
            if (rest <= 0) return std::nullopt;
            left = static_cast<int>(rest);
        }
        InputEvent ev;
        bool got = false;
        if (graphics::graphicsModeOn()) {
            got = graphics::waitOnGraphicsMode(ev, left);
        } else {
            ui::presentScreen();
            got = svc.input->next(ev, left);
        }
        if (!got) {
            if (cs < 0) continue;
            return std::nullopt;
        }
        if (ev.kind == InputEvent::Kind::End) {
            svc.endRun(3);
            return KeyEvent{Ascii::Esc, 0, false};
        }
        if (ev.kind == InputEvent::Kind::Mouse && clickEnds) {
            ui::input().mouseEvent = true;
            return KeyEvent{Ascii::Esc, 0, false};
        }
        if (ev.kind == InputEvent::Kind::Key) {
            ui::lastKey() = ev.key;
            // Cleared so that an Esc key is not taken for an earlier click.
            ui::input().mouseEvent = false;
            return ev.key;
        }
    }
}

std::optional<KeyEvent> holdSlide(int cs, bool pauses, bool clickEnds) {
    // A cs of -1 becomes 1 here too, so only the pause below waits without limit.
    std::optional<KeyEvent> key = waitOnSlide(std::max(1, cs), clickEnds);
    if (pauses && key && !key->extended && (key->code == Ascii::Enter || key->code == ' '))
        key = waitOnSlide(-1, clickEnds);
    return key;
}

std::optional<KeyEvent> showSlide(const std::uint8_t* record, std::size_t size, int cs, bool pauses,
                                  bool clickEnds) {
    plotcode::SlideRecord& buffer = plotcode::slideBuffer();
    // Cleared first, so a shorter record leaves no bytes of the slide before it.
    buffer.bytes.fill(0);
    std::memcpy(buffer.bytes.data(), record, std::min(size, buffer.bytes.size()));
    renderSlide();
    const std::optional<KeyEvent> key = holdSlide(cs, pauses, clickEnds);
    graphics::leaveGraphics();
    return key;
}

bool isEscape(const std::optional<KeyEvent>& key) { return key && !key->extended && key->code == Ascii::Esc; }

}  // namespace qx::slides
