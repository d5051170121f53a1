/*
 * Writes text to stdout or stderr as UTF-8 through a fixed block held in a local object. Both
 * writers put one character at a time into a StreamWriter and leave the last partial block to its
 * destructor. CP437 bytes are converted, while UTF-8 input is copied.
 */
#include "platform/standard_streams.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "platform/cp437.h"

namespace qx::platform {

namespace {

// Collects the converted bytes and writes them a block at a time.
class StreamWriter {
public:
    explicit StreamWriter(StandardStream to) : file_(to == StandardStream::Output ? stdout : stderr) {}
    ~StreamWriter() { flush(); }
    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;

    void put(const char* bytes, std::size_t n) {
        // The flush only empties the block, so n must not exceed its 512 bytes. With 510 bytes
        // used, a 4-byte piece flushes first.
        if (used_ + n > sizeof block_) flush();
        std::memcpy(block_ + used_, bytes, n);
        used_ += n;
    }
    void putCharacter(char32_t u) {
        char bytes[4];
        put(bytes, static_cast<std::size_t>(encodeUtf8(u, bytes)));
    }

private:
    void flush() {
        if (used_ > 0) std::fwrite(block_, 1, used_, file_);
        used_ = 0;
    }

    std::FILE* file_;
    char block_[512];
    std::size_t used_ = 0;
};

}  // namespace

void writeProgramText(StandardStream to, std::string_view cp437Text) {
    StreamWriter out(to);
    for (unsigned char c : cp437Text) out.putCharacter(textCharacter(c));
}

void writeTerminalText(StandardStream to, std::string_view utf8Text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    StreamWriter out(to);
    while (!utf8Text.empty()) {
        char32_t u = 0;
        int len = decodeUtf8(utf8Text, u);
        if (len > 0) {
            out.put(utf8Text.data(), static_cast<std::size_t>(len));
            utf8Text.remove_prefix(static_cast<std::size_t>(len));
            continue;
        }
        // No character could be decoded here: one byte is shown and skipped, so the loop still
        // moves on. Byte 0xFF goes out as \xFF.
        auto b = static_cast<unsigned char>(utf8Text.front());
        const char shown[4] = {'\\', 'x', Hex[b >> 4], Hex[b & 15]};
        out.put(shown, 4);
        utf8Text.remove_prefix(1);
    }
}

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace qx::platform
