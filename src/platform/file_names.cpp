#include "platform/file_names.h"

#include <cstdint>

#include "platform/cp437.h"

namespace qx::platform {

namespace {

// The upper-case form of a CP437 letter: ASCII, and the accented letters
// whose capital CP437 also holds.
std::uint8_t foldCase(std::uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
    switch (c) {
        case 0x87: return 0x80;  // ç Ç
        case 0x81: return 0x9A;  // ü Ü
        case 0x82: return 0x90;  // é É
        case 0x84: return 0x8E;  // ä Ä
        case 0x86: return 0x8F;  // å Å
        case 0x91: return 0x92;  // æ Æ
        case 0x94: return 0x99;  // ö Ö
        case 0xA4: return 0xA5;  // ñ Ñ
        default: return c;
    }
}

}  // namespace

std::string nameToDisk(std::string_view programName) { return cp437TextToUtf8(programName); }

std::string nameFromDisk(std::string_view diskName) {
    std::string out;
    out.reserve(diskName.size());
    while (!diskName.empty()) {
        char32_t u = 0;
        int len = decodeUtf8(diskName, u);
        if (len <= 1) {
            // ASCII, or a byte that starts no UTF-8 character: kept as it is.
            out += diskName.front();
            diskName.remove_prefix(1);
            continue;
        }
        std::uint8_t c = 0;
        out += unicodeToCp437(u, c) && c >= 0x80 ? static_cast<char>(c) : '?';
        diskName.remove_prefix(static_cast<std::size_t>(len));
    }
    return out;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(static_cast<std::uint8_t>(a[i])) != foldCase(static_cast<std::uint8_t>(b[i]))) return false;
    return true;
}

}  // namespace qx::platform
