// The one boundary between the program's CP437 bytes and the UTF-8 terminal.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qx::platform {

char32_t cp437ToUnicode(std::uint8_t c);
// False when the character has no CP437 form.
bool unicodeToCp437(char32_t u, std::uint8_t& out);
void appendUtf8(std::string& out, char32_t u);
std::string cp437ToUtf8(std::string_view bytes);
// Decodes one UTF-8 character from the front of `in`: its length in bytes,
// 0 when `in` holds only the start of one, -1 when the bytes are not UTF-8.
int decodeUtf8(std::string_view in, char32_t& out);

}  // namespace qx::platform
