/*
 * Builds quoted JSON string literals. Quote, backslash and control bytes are escaped, and every
 * other byte, multi-byte UTF-8 included, passes through unchanged; the Windows-1251 form converts
 * to UTF-8 first.
 */
#include "tools/tidewick-data/Json.h"

#include <cstdio>

#include "platform/Cp1251.h"

std::string JsonUtf8String(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", byte);
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string JsonCp1251String(std::string_view cp1251) { return JsonUtf8String(platform::Cp1251ToUtf8(cp1251)); }
