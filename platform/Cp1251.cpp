/*
 * Converts between Windows-1251 bytes, Unicode code points and UTF-8. Bytes below 0x80 map to
 * themselves, and 0xC0..0xFF form one linear run. The 64 bytes in between go through a lookup
 * table, which the reverse direction searches linearly. The UTF-8 decoder replaces malformed input
 * with U+FFFD. The UTF-8-to-code-page path goes through that decoder, so it inherits those
 * replacements.
 */
#include "platform/Cp1251.h"

#include <array>

namespace platform {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
// clang-format off
constexpr std::array<char32_t, 64> kHighTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
// clang-format on

void AppendUtf8(std::string& out, char32_t cp) {
    // Picks the shortest form by range; for example, U+0410 is below 0x800 and becomes the two
    // bytes 0xD0 0x90.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t Cp1251ToUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    // Linear run: byte 0xC5 gives 0x0410 + 5 = U+0415.
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return kHighTable[byte - 0x80];
}

unsigned char UnicodeToCp1251(char32_t cp) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(0xC0 + (cp - 0x0410));
    for (size_t i = 0; i < kHighTable.size(); ++i) {
        // The cp != 0xFFFD test stops the table's U+FFFD entry from mapping back to a byte, so
        // U+FFFD yields 0.
        if (kHighTable[i] == cp && cp != 0xFFFD) return static_cast<unsigned char>(0x80 + i);
    }
    // 0 also means "not representable"; callers tell it apart from a real U+0000 by checking the
    // code point, as Utf8ToCp1251 does.
    return 0;
}

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::u32string Utf8ToUnicode(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            extra = 1;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            extra = 2;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            extra = 3;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The sequence needs bytes up to index i + extra; if fewer remain, one U+FFFD is added and
        // the loop ends, dropping the rest of the input.
        if (i + extra >= text.size()) {  // truncated sequence
            out += U'\uFFFD';
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // A bad continuation byte consumes only the lead byte, so the bytes after it are examined
        // again as new sequences.
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += extra + 1;
    }
    return out;
}

std::string UnicodeToUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

std::string Utf8ToCp1251(std::string_view text, char replacement) {
    std::string out;
    for (char32_t cp : Utf8ToUnicode(text)) {
        const unsigned char b = UnicodeToCp1251(cp);
        // A real U+0000 is kept as byte 0; other unmappable code points become `replacement`, or
        // vanish when it is 0.
        if (b != 0 || cp == 0) out += static_cast<char>(b);
        else if (replacement != 0) out += replacement;
    }
    return out;
}

}  // namespace platform
