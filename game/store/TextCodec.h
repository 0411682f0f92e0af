#pragma once
#include <string>
#include <string_view>

// The game's own text codec: any 8-bit text becomes a text over a 32-character
// alphabet, five bits a character, and back. It keeps Config.cfg from casual
// reading and carries the score record to the score server. The intermediate
// form is a string of "0" and "1" digits.

// Position i (0..31) stands for the 5-bit value i. Letters and digits only, so
// an encoded text survives a text line and a URL query value unescaped.
inline constexpr std::string_view CodecAlphabet = "Q7W2E9R4T6Y8U3P5ASDFGHJKLZXCVBNM";

// Eight digits per byte, most significant first.
std::string TextToBits(std::string_view text);
// Pads the digits with leading "0" to a multiple of 5, then one alphabet character per group.
std::string BitsToCode(std::string_view bits);
// Five digits per alphabet character; characters outside the alphabet are skipped.
std::string CodeToBits(std::string_view code);
// Pads the digits with leading "0" to a multiple of 8, then one byte per group.
std::string BitsToText(std::string_view bits);
// The byte whose bit (8 - k) is set when the k-th character is "1".
unsigned char BitsToByte(std::string_view eightDigits);
// 1 + the value whose bit (5 - k) is set when the k-th character is anything but "0".
int GroupToIndex(std::string_view group);

inline std::string EncodeText(std::string_view text) { return BitsToCode(TextToBits(text)); }
inline std::string DecodeText(std::string_view code) { return BitsToText(CodeToBits(code)); }
