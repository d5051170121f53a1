// The surface as a kitty graphics image, and the base64 it travels in.
#include <string>

#include "graphics/png_output.h"
#include "graphics_terminal/terminal_picture.h"

namespace qx::graphics {

namespace {
constexpr std::size_t kChunk = 4096;  // the most base64 one escape sequence may carry
}  // namespace

std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string encodeKitty(const Surface& surface, int cols, int rows) {
    const std::string png = encodePng(surface);
    if (png.empty()) return {};
    const std::string payload = base64(png);
    std::string out;
    for (std::size_t at = 0; at < payload.size(); at += kChunk) {
        const bool more = at + kChunk < payload.size();
        out += "\x1b_G";
        // The first chunk carries the keys: transmit and show a PNG over
        // cols x rows cells, leaving the cursor where it is, without a reply.
        if (at == 0) out += "a=T,f=100,q=2,C=1,c=" + std::to_string(cols) + ",r=" + std::to_string(rows) + ',';
        out += more ? "m=1;" : "m=0;";
        out.append(payload, at, kChunk);
        out += "\x1b\\";
    }
    return out;
}

}  // namespace qx::graphics
