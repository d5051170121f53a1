/*
 * Hands out pushed events in the order they came. It does not wait: the timeout is ignored, and an
 * empty queue answers with an End event at each call, so next() returns true every time.
 */
#include "platform/event_queue.h"

namespace qx::platform {

bool EventQueue::next(InputEvent& event, int timeoutCs) {
    (void)timeoutCs;
    if (events_.empty()) {
        event = InputEvent{};
        event.kind = InputEvent::Kind::End;
        return true;
    }
    event = events_.front();
    events_.pop_front();
    return true;
}

void EventQueue::pushKey(std::uint8_t code, bool extended, std::uint8_t shift) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = KeyEvent{code, shift, extended};
    events_.push_back(e);
}

void EventQueue::pushText(const char* text) {
    // The cast keeps bytes from 80h up as codes 128-255 where char is signed.
    for (const char* p = text; *p; ++p) pushKey(static_cast<std::uint8_t>(*p));
}

void EventQueue::pushClick(int col, int row, int button) {
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.mouse = MouseEvent{col, row, button};
    events_.push_back(e);
}

}  // namespace qx::platform
