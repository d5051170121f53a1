// Keys and mouse presses from the terminal: raw bytes from standard input
// through the KeyDecoder. Also where resizes and the signals that end a run
// are noticed, since the program waits for input here.
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/input_source.h"
#include "platform/key_decoder.h"

namespace qx::platform {

class TerminalInput final : public InputSource {
public:
    explicit TerminalInput(TermKeys keys);

    // Besides keys and clicks: Resize after the terminal changed size (once
    // it holds the screen again and all of it has been repainted; keys typed
    // while it was too small are dropped), and End once the terminal is
    // closed or a stop signal or hang-up has run services().endRun.
    bool next(InputEvent& event, int timeoutCs) override;
    bool pending() override;
    // Bytes read from the terminal elsewhere (keys typed while it was asked
    // something), decoded ahead of whatever is read from now on.
    void feed(std::string_view bytes);

private:
    // Waits up to waitMs (negative: no limit) for bytes or a signal and
    // feeds what arrived to the decoder. Sets hungUp_ when the terminal is gone.
    void readInput(int waitMs);
    bool resizeWaiting() const;
    // Until the display holds the screen again; false when a stop came first.
    bool waitUntilItFits();
    void stop(int signo, InputEvent& event);
    bool escapeExpired() const;

    KeyDecoder decoder_;
    std::deque<InputEvent> ready_;
    std::int64_t lastByteMs_ = 0;
    unsigned resizeSeen_ = 0;
    bool hungUp_ = false;
    bool stopped_ = false;  // endRun has been called; only End from now on
};

}  // namespace qx::platform
