#pragma once
#include <string>
#include <string_view>

// Pieces of JSON text, written the same way every time.

// A quoted JSON string of UTF-8 text; malformed bytes become U+FFFD.
std::string JsonString(std::string_view utf8);
// A number as the shortest text that reads back to the same double; null when not finite.
std::string JsonNumber(double value);
