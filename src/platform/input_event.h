// Input events as the program sees them: keys with BIOS codes, mouse presses
// in text cells. Every input source (terminal, key script) delivers these.
#pragma once
#include <cstdint>

namespace qx::platform {

// BIOS scan codes of extended keys.
namespace Scan {
inline constexpr std::uint8_t ShiftTab = 15;
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                              F9 = 67, F10 = 68;
inline constexpr std::uint8_t F11 = 133, F12 = 134;
inline constexpr std::uint8_t ShiftF1 = 84;   // Shift-F1..F10: 84..93
inline constexpr std::uint8_t CtrlF1 = 94;    // Ctrl-F1..F10: 94..103
inline constexpr std::uint8_t AltF1 = 104;    // Alt-F1..F10: 104..113
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                              PgDn = 81, Ins = 82, Del = 83;
inline constexpr std::uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118,
                              CtrlHome = 119, CtrlPgUp = 132;
inline constexpr std::uint8_t CtrlUp = 141, CtrlDown = 145;
}  // namespace Scan

// Ordinary (non-extended) key codes that have names.
namespace Ascii {
inline constexpr std::uint8_t Bell = 7, Backspace = 8, Tab = 9, CtrlEnter = 10, Enter = 13, Esc = 27,
                              Space = 32, CtrlBackspace = 127;
inline constexpr std::uint8_t ctrl(char letter) { return static_cast<std::uint8_t>(letter & 0x1f); }
}  // namespace Ascii

// Bits of the BIOS keyboard flag byte (0040:0017).
namespace ShiftBits {
inline constexpr std::uint8_t RightShift = 0x01, LeftShift = 0x02, Ctrl = 0x04, Alt = 0x08;
}

struct KeyEvent {
    std::uint8_t code = 0;   // the character (CP437), or the scan code when extended
    std::uint8_t shift = 0;  // ShiftBits
    bool extended = false;   // true when the key came as a zero followed by a scan code
};

struct MouseEvent {
    int col = 1;      // 1-based text cell
    int row = 1;
    int button = 1;   // 1 left, 2 right
};

struct InputEvent {
    enum class Kind { Key, Mouse, Resize, End } kind = Kind::Key;
    KeyEvent key;
    MouseEvent mouse;
};

// Alt-letter scan codes (Alt-A .. Alt-Z); 0 for anything else.
std::uint8_t altLetterScan(char letter);
// The letter whose Alt combination has this scan code; 0 when none.
char letterOfAltScan(std::uint8_t scan);

}  // namespace qx::platform
