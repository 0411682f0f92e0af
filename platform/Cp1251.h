#pragma once
#include <string>
#include <string_view>

namespace platform {

// All engine and game text is 8-bit Windows-1251. These convert at the
// platform boundary only (font rendering, JSON, message boxes, typed text).

// Unicode code point of one Windows-1251 byte (undefined 0x98 maps to U+FFFD).
char32_t Cp1251ToUnicode(unsigned char byte);
// Windows-1251 byte of a code point, or 0 when the code page lacks it.
unsigned char UnicodeToCp1251(char32_t codePoint);

std::string Cp1251ToUtf8(std::string_view text);
// Characters the code page lacks become `replacement` (0 drops them).
std::string Utf8ToCp1251(std::string_view text, char replacement = '?');
// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::u32string Utf8ToUnicode(std::string_view text);
std::string UnicodeToUtf8(std::u32string_view text);

}  // namespace platform
