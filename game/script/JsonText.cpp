/*
 * Writes JSON strings and numbers so that equal input always gives the same text.
 */
#include "game/script/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Cp1251.h"

std::string JsonString(std::string_view utf8) {
    // The text goes through the platform's UTF-8 decode and re-encode first, and only the result
    // is escaped.
    const std::string text = platform::UnicodeToUtf8(platform::Utf8ToUnicode(utf8));
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonNumber(double value) {
    // NaN and infinities have no JSON form, so they become null.
    if (!std::isfinite(value)) return "null";
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
