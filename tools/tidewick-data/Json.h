#pragma once
#include <string>
#include <string_view>

// A JSON string literal for Windows-1251 text, converted to UTF-8 and escaped
// (game/script/JsonText's JsonString takes UTF-8).
std::string JsonCp1251String(std::string_view cp1251);
// A JSON string literal for text that is already UTF-8.
std::string JsonUtf8String(std::string_view utf8);
inline const char* JsonBool(bool value) { return value ? "true" : "false"; }
