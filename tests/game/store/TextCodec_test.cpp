/*
 * Checks a text codec that writes bytes as characters of a 32-letter alphabet, five bits per
 * character, and reads them back. It also checks the helpers that turn bytes into bit strings and
 * five-bit groups into one-based alphabet positions.
 */
#include "game/store/TextCodec.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(TextCodec, AlphabetHas32DistinctUrlSafeCharacters) {
    const std::set<char> distinct(CodecAlphabet.begin(), CodecAlphabet.end());
    EXPECT_EQ(CodecAlphabet.size(), 32u);
    EXPECT_EQ(distinct.size(), 32u);
    for (char c : CodecAlphabet) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

// 'A' is 01000001. Padded in front to ten bits, it splits into 00010 and 00001, which are
// one-based positions 3 and 2. Decoding pads those ten bits in front to sixteen, which gives the
// leading NUL.
TEST(TextCodec, EncodesTheLetterAAsPositionsThreeAndTwo) {
    const std::string code = EncodeText("A");
    ASSERT_EQ(code.size(), 2u);
    EXPECT_EQ(code[0], CodecAlphabet[2]);
    EXPECT_EQ(code[1], CodecAlphabet[1]);
    EXPECT_EQ(DecodeText(code), std::string("\0A", 2));
}

TEST(TextCodec, EmptyTextStaysEmpty) {
    EXPECT_EQ(EncodeText(""), "");
    EXPECT_EQ(DecodeText(""), "");
}

TEST(TextCodec, RoundTripGainsALeadingNulUnlessTheLengthIsAMultipleOfFive) {
    using namespace std::string_literals;
    const std::string source = "Diver\0\xFF\x80zq-15 bytes!"s;
    for (size_t n = 1; n <= 15; ++n) {
        const std::string text = source.substr(0, n);
        const std::string code = EncodeText(text);
        // This is ceil(8n/5): three bytes are 24 bits, which need five characters.
        EXPECT_EQ(code.size(), (8 * n + 4) / 5) << n;
        const std::string expected = n % 5 == 0 ? text : std::string(1, '\0') + text;
        EXPECT_EQ(DecodeText(code), expected) << "length " << n;
    }
}

TEST(TextCodec, ForeignCharactersInTheCodeAreSkipped) {
    const std::string code = EncodeText("ABCDEFGHIJ");
    // Carriage return, newline, space and lowercase a must all be dropped, so the test relies on
    // 'a' not being in the alphabet.
    std::string noisy = code.substr(0, 5) + "\r\n a" + code.substr(5) + "\n";
    EXPECT_EQ(DecodeText(noisy), "ABCDEFGHIJ");
}

TEST(TextCodec, DigitReadersAreLenient) {
    EXPECT_EQ(BitsToByte("00000101"), 5);
    EXPECT_EQ(BitsToByte("1x1?0000"), 0xA0);  // anything but "1" reads as 0
    EXPECT_EQ(GroupToIndex("00000"), 1);
    EXPECT_EQ(GroupToIndex("1x000"), 25);  // anything but "0" reads as 1
    EXPECT_EQ(GroupToIndex("11111"), 32);
    EXPECT_EQ(TextToBits("\x05"), "00000101");
    EXPECT_EQ(BitsToText("101"), "\x05");
}

}  // namespace
