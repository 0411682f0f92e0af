/*
 * Checks conversion between Windows-1251 bytes and UTF-8 in both directions: each defined byte
 * survives a round trip, characters outside the code page become the replacement character or
 * vanish when it is 0, and malformed UTF-8 is consumed without reading past its end.
 */
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1251, RoundTripsEveryDefinedByte) {
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98) continue;  // undefined in the code page
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(platform::Utf8ToCp1251(platform::Cp1251ToUtf8(one)), one) << "byte " << b;
    }
}

TEST(Cp1251, ConvertsCyrillicAndSymbols) {
    EXPECT_EQ(platform::Cp1251ToUtf8("\xC0\xFF"), "\xD0\x90\xD1\x8F");  // А я
    EXPECT_EQ(platform::Cp1251ToUtf8("\xA8\xB8"), "\xD0\x81\xD1\x91");  // Ё ё
    EXPECT_EQ(platform::Cp1251ToUtf8("\x88"), "\xE2\x82\xAC");  // €
}

TEST(Cp1251, ForeignCharactersAreReplacedOrDropped) {
    EXPECT_EQ(platform::Utf8ToCp1251("a\xE4\xB8\xADz"), "a?z");  // a CJK character
    EXPECT_EQ(platform::Utf8ToCp1251("a\xE4\xB8\xADz", 0), "az");
}

TEST(Cp1251, MalformedUtf8NeverReadsPastTheEnd) {
    EXPECT_EQ(platform::Utf8ToCp1251("ab\xD0", '?'), "ab?");
    // The literal is split so that "a" is not taken into the \xFF hex escape; the invalid byte
    // becomes one '?' and decoding resumes at 'a'.
    EXPECT_EQ(platform::Utf8ToCp1251("\xFF"
                                     "a",
                                     '?'),
              "?a");
    // A three-byte sequence cut off after two bytes yields a single replacement, not one per byte.
    EXPECT_EQ(platform::Utf8ToCp1251("\xE2\x82", '?'), "?");
}

}  // namespace
