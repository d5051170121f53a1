/*
 * Turns a snapshot into text and writes it to the output stream. write() first offers the PNG path
 * to the graphicsSnapshot hook; when the hook is unset or returns false, formatSnapshot() renders
 * the text screen instead. With a null stream nothing is written, but the snapshot still counts.
 */
#include "platform/snapshot_writer.h"

#include <utility>

#include "platform/cp437.h"

namespace qx::platform {

std::string formatSnapshot(const std::string& label, const TextScreen& screen, bool attrs) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "--- snap " + label + "\n";
    std::string chars(ScreenCols, ' ');
    for (int row = 1; row <= ScreenRows; ++row) {
        // Screen columns count from 1, string positions from 0. The row is collected as CP437
        // first, since one such byte can become several in UTF-8.
        for (int col = 1; col <= ScreenCols; ++col) chars[col - 1] = static_cast<char>(screen.charAt(col, row));
        out += cp437ToUtf8(chars);
        out += '\n';
    }
    if (!attrs) return out;
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int col = 1; col <= ScreenCols; ++col) {
            std::uint8_t a = screen.attrAt(col, row);
            // High nibble first: attribute 0x1f is written as 1f.
            out += kHex[a >> 4];
            out += kHex[a & 0x0f];
        }
        out += '\n';
    }
    return out;
}

SnapshotWriter::SnapshotWriter(std::FILE* out, bool owned, bool attrs, std::string pngDir)
    : out_(out), owned_(owned && out != stdout), attrs_(attrs), pngDir_(std::move(pngDir)) {}

SnapshotWriter::~SnapshotWriter() {
    if (owned_ && out_) std::fclose(out_);
}

std::string SnapshotWriter::pngPath(const std::string& label) const {
    if (pngDir_.empty()) return label + ".png";
    // Directories "out" and "out/" both give out/a.png for label a.
    return pngDir_.back() == '/' ? pngDir_ + label + ".png" : pngDir_ + "/" + label + ".png";
}

void SnapshotWriter::write(const std::string& label, const TextScreen& screen) {
    std::string text;
    std::string png = pngPath(label);
    if (graphicsSnapshot && graphicsSnapshot(png))
        text = "--- snap " + label + " png " + png + "\n";
    else
        text = formatSnapshot(label, screen, attrs_);
    if (out_) {
        std::fwrite(text.data(), 1, text.size(), out_);
        std::fflush(out_);
    }
    ++written_;
}

}  // namespace qx::platform
