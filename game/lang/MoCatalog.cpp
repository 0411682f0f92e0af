/*
 * Parses a compiled catalogue into a map. MoBytes reads 32-bit words in the file's byte order and
 * checks every length and offset against the bytes before slicing. ReadMoCatalog takes the byte
 * order from the magic, checks the revision and entry count, then walks the two string tables in
 * step. It keeps the first form of each string and files the empty key's value as the header.
 * MoHeaderField then picks single fields out of that header.
 */
#include "game/lang/MoCatalog.h"

#include <cstdint>

namespace {

// The magic as read in the default order; the swapped value is the same four bytes from a file
// written in the other byte order.
constexpr uint32_t kMagic = 0x950412DE;
constexpr uint32_t kSwappedMagic = 0xDE120495;
constexpr size_t kHeaderSize = 28;

class MoBytes {
public:
    MoBytes(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    // Testing offset against size first keeps `size - offset` from wrapping. By default byte i
    // goes to bits 8*i; swapped, to bits 8*(3-i).
    bool Word(size_t offset, uint32_t& value) const {
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<uint8_t>(bytes_[offset + static_cast<size_t>(i)]);
            v |= uint32_t{byte} << (swapped_ ? 8 * (3 - i) : 8 * i);
        }
        value = v;
        return true;
    }

    // The string of entry `index` of the table at `table`: length and offset words.
    bool String(size_t table, uint32_t index, std::string_view& text) const {
        uint32_t length = 0, offset = 0;
        // Each table entry is two words, 8 bytes: length, then offset.
        const size_t entry = table + size_t{index} * 8;
        if (!Word(entry, length) || !Word(entry + 4, offset)) return false;
        // Comparing against the remaining size rather than offset+length avoids a 32-bit sum that
        // could wrap.
        if (offset > bytes_.size() || bytes_.size() - offset < length) return false;
        text = bytes_.substr(offset, length);
        return true;
    }

private:
    std::string_view bytes_;
    bool swapped_;
};

// Plural entries hold their forms one after another, NUL-separated: the first counts.
std::string FirstForm(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

}  // namespace

bool ReadMoCatalog(std::string_view bytes, TMoCatalog& catalog, std::string& error) {
    // Cleared first, and again by fail, so a catalogue that fails part way ends empty rather than
    // half filled.
    catalog = TMoCatalog{};
    auto fail = [&](const char* why) {
        catalog = TMoCatalog{};
        error = why;
        return false;
    };
    if (bytes.size() < kHeaderSize) return fail("too short for a catalogue");
    uint32_t magic = 0;
    // The result is not checked because the size test above guarantees the first 28 bytes; the
    // reads at offsets 0 to 19 lie within them.
    MoBytes(bytes, false).Word(0, magic);
    if (magic != kMagic && magic != kSwappedMagic) return fail("not a compiled catalogue (wrong magic number)");
    const MoBytes mo(bytes, magic == kSwappedMagic);
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    mo.Word(4, revision);
    mo.Word(8, count);
    mo.Word(12, originals);
    mo.Word(16, translations);
    // Major revisions 0 and 1 share the tables read here.
    if ((revision >> 16) > 1) return fail("a catalogue revision this game does not know");
    // Each entry needs 8 bytes in each of two tables, 16 in all, so a larger count cannot fit. It
    // fails at once instead of looping over reads that would fail.
    if (count > bytes.size() / 16) return fail("more entries than the file can hold");
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!mo.String(originals, i, original) || !mo.String(translations, i, translation))
            return fail("an entry lies outside the file");
        const std::string key = FirstForm(original);
        const std::string value = FirstForm(translation);
        // The empty key carries the header; an entry with an empty translation gets no map entry
        // at all.
        if (key.empty()) catalog.Header = value;
        else if (!value.empty()) catalog.Translations[key] = value;
    }
    return true;
}

std::string MoHeaderField(std::string_view header, std::string_view field) {
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find('\n', start);
        if (end == std::string_view::npos) end = header.size();
        const std::string_view line = header.substr(start, end - start);
        // The field name must be followed directly by ':', so asking for "Language" skips a
        // "Language-Team:" line.
        if (line.size() > field.size() && line.substr(0, field.size()) == field && line[field.size()] == ':') {
            std::string_view value = line.substr(field.size() + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
            return std::string(value);
        }
        // Past the last line, end+1 goes beyond the size and the loop ends with an empty result.
        start = end + 1;
    }
    return {};
}
