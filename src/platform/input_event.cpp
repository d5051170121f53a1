#include "platform/input_event.h"

#include <cctype>

namespace qx::platform {

namespace {
// Alt-A..Alt-Z as the BIOS reports them (scan codes of the letter keys).
constexpr std::uint8_t kAltScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
}  // namespace

std::uint8_t altLetterScan(char letter) {
    int c = std::toupper(static_cast<unsigned char>(letter));
    if (c < 'A' || c > 'Z') return 0;
    return kAltScan[c - 'A'];
}

char letterOfAltScan(std::uint8_t scan) {
    for (int i = 0; i < 26; ++i)
        if (kAltScan[i] == scan) return static_cast<char>('A' + i);
    return 0;
}

}  // namespace qx::platform
