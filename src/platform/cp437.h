// The one boundary between the program's CP437 bytes and the UTF-8 terminal.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qx::platform {

char32_t cp437ToUnicode(std::uint8_t c);
// A byte of the program's text as a UTF-8 stream or file name shows it:
// ASCII and control bytes (line ends) stay themselves, the rest as on the
// screen.
char32_t textCharacter(std::uint8_t c);
// False when the character has no CP437 form.
bool unicodeToCp437(char32_t u, std::uint8_t& out);
// The UTF-8 bytes of `u` into `out`; how many (1 to 4).
int encodeUtf8(char32_t u, char out[4]);
void appendUtf8(std::string& out, char32_t u);
// Every byte as the character the screen shows (control codes as graphics).
std::string cp437ToUtf8(std::string_view bytes);
// The program's text for a UTF-8 stream or file name: CP437 characters
// 80h-FFh become UTF-8; ASCII and control bytes (line ends) stay as they are.
std::string cp437TextToUtf8(std::string_view text);
// The same into `out` (its storage reused), and how many bytes it takes.
void cp437TextToUtf8(std::string_view text, std::string& out);
std::size_t cp437TextUtf8Size(std::string_view text);
// Decodes one UTF-8 character from the front of `in`: its length in bytes,
// 0 when `in` holds only the start of one, -1 when the bytes are not UTF-8.
int decodeUtf8(std::string_view in, char32_t& out);

}  // namespace qx::platform
