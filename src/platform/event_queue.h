// An input source fed by the caller: unit tests push the events a user would
// give. When the queue runs dry the run ends (services().endRun).
#pragma once
#include <deque>

#include "platform/input_source.h"

namespace qx::platform {

class EventQueue final : public InputSource {
public:
    bool next(InputEvent& event, int timeoutCs) override;
    bool pending() override { return !events_.empty(); }
    void push(const InputEvent& e) { events_.push_back(e); }
    void pushKey(std::uint8_t code, bool extended = false, std::uint8_t shift = 0);
    void pushText(const char* text);
    void pushClick(int col, int row, int button = 1);
    std::size_t size() const { return events_.size(); }

private:
    std::deque<InputEvent> events_;
};

}  // namespace qx::platform
