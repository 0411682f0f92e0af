/*
 * Turns bytes into a string of bit digits, eight per byte, then reads those digits in groups of
 * five as positions in CodecAlphabet. Decoding reverses the two steps.
 */
#include "game/store/TextCodec.h"

std::string TextToBits(std::string_view text) {
    std::string bits;
    bits.reserve(text.size() * 8);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        for (int bit = 7; bit >= 0; --bit) bits += ((byte >> bit) & 1) != 0 ? '1' : '0';
    }
    return bits;
}

int GroupToIndex(std::string_view group) {
    int value = 0;
    for (size_t k = 0; k < group.size() && k < 5; ++k) {
        if (group[k] != '0') value |= 1 << (4 - k);
    }
    // The result runs 1..32, so BitsToCode subtracts one to index the alphabet.
    return value + 1;
}

std::string BitsToCode(std::string_view bits) {
    // (5 - size % 5) % 5 leading zeros: 8 digits get 2, 10 digits get none.
    std::string padded(static_cast<size_t>((5 - bits.size() % 5) % 5), '0');
    padded += bits;
    std::string code;
    code.reserve(padded.size() / 5);
    for (size_t i = 0; i < padded.size(); i += 5) {
        code += CodecAlphabet[static_cast<size_t>(GroupToIndex(std::string_view(padded).substr(i, 5)) - 1)];
    }
    return code;
}

std::string CodeToBits(std::string_view code) {
    std::string bits;
    bits.reserve(code.size() * 5);
    for (char c : code) {
        const size_t position = CodecAlphabet.find(c);
        // Unknown characters add no bits, so lowercase letters or separators simply vanish.
        if (position == std::string_view::npos) continue;
        for (int bit = 4; bit >= 0; --bit) bits += ((position >> bit) & 1) != 0 ? '1' : '0';
    }
    return bits;
}

unsigned char BitsToByte(std::string_view eightDigits) {
    unsigned value = 0;
    for (size_t k = 0; k < eightDigits.size() && k < 8; ++k) {
        if (eightDigits[k] == '1') value |= 1u << (7 - k);
    }
    return static_cast<unsigned char>(value);
}

std::string BitsToText(std::string_view bits) {
    std::string padded(static_cast<size_t>((8 - bits.size() % 8) % 8), '0');
    padded += bits;
    std::string text;
    text.reserve(padded.size() / 8);
    for (size_t i = 0; i < padded.size(); i += 8) {
        text += static_cast<char>(BitsToByte(std::string_view(padded).substr(i, 8)));
    }
    return text;
}
