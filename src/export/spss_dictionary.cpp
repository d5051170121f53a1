/*
 * Walks the records of an SPSS system file's dictionary from the end of the fixed header to the
 * closing record and notes where that one starts. Walker holds the position and byte order. Each
 * record reader must consume its record to the last byte, because the next four bytes are taken as
 * the following record's type. Short names gather on the way, first from the variable records,
 * then from the long name record, which adds to them or replaces them.
 */
#include "export/spss_dictionary.h"

#include <cstdint>
#include <cstring>

#include "ui/text_utils.h"

namespace qx::exporter {

namespace {

constexpr std::size_t FileHeaderBytes = 176;
constexpr std::size_t LayoutCodeAt = 64;

// A read that would pass the end returns false and moves nothing. The bytes are only viewed, so
// they must outlive the walker.
class Walker {
public:
    Walker(std::span<const char> bytes, bool little) : bytes_(bytes), little_(little) {}

    bool int32(std::int32_t& v) {
        if (at_ + 4 > bytes_.size()) return false;
        std::uint32_t u = 0;
        for (int k = 0; k < 4; ++k) {
            const auto b = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(k)]));
            // Shifting makes the host's own byte order irrelevant: the second byte moves up 8 bits
            // when little, 16 when big.
            u |= b << (little_ ? 8 * k : 8 * (3 - k));
        }
        v = static_cast<std::int32_t>(u);
        at_ += 4;
        return true;
    }
    bool skip(std::int64_t n) {
        if (n < 0 || at_ + static_cast<std::uint64_t>(n) > bytes_.size()) return false;
        at_ += static_cast<std::size_t>(n);
        return true;
    }
    bool byte(unsigned char& b) {
        if (at_ >= bytes_.size()) return false;
        b = static_cast<unsigned char>(bytes_[at_++]);
        return true;
    }
    bool text(std::size_t n, std::string& out) {
        if (at_ + n > bytes_.size()) return false;
        out = std::string(bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    std::size_t at() const { return at_; }
    void seek(std::size_t at) { at_ = at; }

private:
    std::span<const char> bytes_;
    bool little_;
    std::size_t at_ = 0;
};

// "SHORT=LONG" pairs parted by tabs.
void readLongNames(const std::string& text, std::map<std::string, std::string>& shortNames) {
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\t', from);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(from, end - from);
        const std::size_t eq = pair.find('=');
        // "V1=income" stores V1 under "income"; the entry readVariable made for V1 itself stays
        // beside it.
        if (eq != std::string::npos) shortNames[pair.substr(eq + 1)] = pair.substr(0, eq);
        from = end + 1;
    }
}

bool readVariable(Walker& w, std::map<std::string, std::string>& shortNames) {
    std::int32_t type = 0, hasLabel = 0, missing = 0, print = 0, write = 0;
    std::string name;
    if (!w.int32(type) || !w.int32(hasLabel) || !w.int32(missing) || !w.int32(print) || !w.int32(write) ||
        !w.text(8, name))
        return false;
    name = ui::trimRight(name);
    // Type -1 continues a long string and names no variable of its own.
    if (type != -1 && !name.empty()) shortNames.emplace(name, name);
    if (hasLabel) {
        std::int32_t length = 0;
        // Label text is padded to a multiple of 4: length 5 skips (5 + 3) / 4 * 4 = 8 bytes.
        if (!w.int32(length) || !w.skip((static_cast<std::int64_t>(length) + 3) / 4 * 4)) return false;
    }
    // A negative count marks a range, but its size still tells how many 8-byte values follow: -3
    // skips 24 bytes.
    return w.skip(8 * static_cast<std::int64_t>(missing < 0 ? -missing : missing));
}

bool readValueLabels(Walker& w) {
    std::int32_t count = 0;
    if (!w.int32(count) || count < 0) return false;
    for (std::int32_t k = 0; k < count; ++k) {
        unsigned char length = 0;
        if (!w.skip(8) || !w.byte(length)) return false;
        // Length byte and text together fill a multiple of 8: length 5 skips 7 more bytes, length
        // 8 skips 15.
        if (!w.skip((length + 1 + 7) / 8 * 8 - 1)) return false;
    }
    // The type 4 record must follow at once and is consumed here; the main loop refuses a 4 that
    // stands alone.
    std::int32_t type = 0, variables = 0;
    return w.int32(type) && type == 4 && w.int32(variables) && variables >= 0 &&
           w.skip(4 * static_cast<std::int64_t>(variables));
}

}  // namespace

bool readSpssDictionary(std::span<const char> header, SpssDictionary& out) {
    if (header.size() < FileHeaderBytes || std::memcmp(header.data(), "$FL2", 4) != 0) return false;
    out = SpssDictionary{};
    // The code is a four-byte integer, so its first byte is 2 or 3 only when the low byte comes
    // first.
    const auto layout = static_cast<unsigned char>(header[LayoutCodeAt]);
    out.little = layout == 2 || layout == 3;
    Walker w(header, out.little);
    w.seek(FileHeaderBytes);
    std::map<std::string, std::string> shortNames;
    for (;;) {
        const std::size_t start = w.at();
        std::int32_t type = 0;
        if (!w.int32(type)) return false;
        bool ok = false;
        switch (type) {
        case 2: ok = readVariable(w, shortNames); break;
        case 3: ok = readValueLabels(w); break;
        case 6: {
            std::int32_t lines = 0;
            ok = w.int32(lines) && lines >= 0 && w.skip(80 * static_cast<std::int64_t>(lines));
            break;
        }
        case 7: {
            std::int32_t subtype = 0, size = 0, count = 0;
            ok = w.int32(subtype) && w.int32(size) && w.int32(count) && size >= 0 && count >= 0;
            std::string data;
            ok = ok && w.text(static_cast<std::size_t>(size) * static_cast<std::size_t>(count), data);
            if (ok && subtype == 13) readLongNames(data, shortNames);
            break;
        }
        case 999: {
            std::int32_t filler = 0;
            if (!w.int32(filler)) return false;
            // `start` was taken before the type was read, so it points at the 999 itself.
            out.termination = start;
            out.shortNames = std::move(shortNames);
            return true;
        }
        default: return false;
        }
        if (!ok) return false;
    }
}

std::string shortNameOf(const SpssDictionary& d, const std::string& name) {
    auto it = d.shortNames.find(name);
    return it != d.shortNames.end() ? it->second : name;
}

}  // namespace qx::exporter
