#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace content::audio {

// Little-endian byte output for the file writers.
class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void Text(std::string_view text) { bytes_.append(text); }
    // `text` cut or padded with `pad` to exactly `width` bytes.
    void Fixed(std::string_view text, size_t width, char pad = '\0') {
        for (size_t i = 0; i < width; ++i) bytes_.push_back(i < text.size() ? text[i] : pad);
    }
    void Zeros(size_t count) { bytes_.append(count, '\0'); }
    size_t Size() const { return bytes_.size(); }
    // Overwrites a 16-bit value written earlier (sizes known only afterwards).
    void PatchU16(size_t at, uint16_t v) {
        bytes_[at] = static_cast<char>(v);
        bytes_[at + 1] = static_cast<char>(v >> 8);
    }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

}  // namespace content::audio
