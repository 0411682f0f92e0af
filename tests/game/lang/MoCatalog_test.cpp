/*
 * Builds compiled gettext catalogues in memory and checks what ReadMoCatalog makes of them. MoFile
 * writes the 28-byte header, the originals' table at 28 and the translations' table right after
 * it, then appends every string with a closing NUL, so each string's offset is the output's size
 * just before it is added. The first test reads the same entries in both byte orders. The second
 * overwrites single words of a good file and expects each damaged copy to be refused, with an
 * error and with the catalogue's earlier entry gone.
 */
#include "game/lang/MoCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

// Writes a 32-bit word at byte at, least significant byte first unless bigEndian; 0x950412DE
// little-endian becomes DE 12 04 95. It indexes rather than appends, so the string must already
// hold at + 4 bytes.
void PutWord(std::string& out, size_t at, uint32_t value, bool bigEndian) {
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
        out[at + static_cast<size_t>(i)] = static_cast<char>((value >> shift) & 0xFF);
    }
}

// A compiled catalogue as msgfmt lays it out: header, the two tables, then the strings.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
    const size_t n = entries.size();
    // Each table holds 8 bytes per entry; with 2 entries the originals sit at 28, the translations
    // at 44, and the strings begin at 60.
    const size_t originals = 28, translations = originals + 8 * n;
    std::string out(translations + 8 * n, '\0');
    // The words at 4 (revision), 20 and 24 (hash table size and offset) are left zero from the
    // fill.
    PutWord(out, 0, 0x950412DE, bigEndian);
    PutWord(out, 8, static_cast<uint32_t>(n), bigEndian);
    PutWord(out, 12, static_cast<uint32_t>(originals), bigEndian);
    PutWord(out, 16, static_cast<uint32_t>(translations), bigEndian);
    // The length written leaves out the NUL, and the offset is taken before the text is appended,
    // so it points at the text's first byte.
    auto add = [&](size_t table, size_t i, const std::string& text) {
        PutWord(out, table + 8 * i, static_cast<uint32_t>(text.size()), bigEndian);
        PutWord(out, table + 8 * i + 4, static_cast<uint32_t>(out.size()), bigEndian);
        out += text;
        out += '\0';
    };
    // Every original is appended before any translation, so the strings follow the tables in that
    // order.
    for (size_t i = 0; i < n; ++i) add(originals, i, entries[i].first);
    for (size_t i = 0; i < n; ++i) add(translations, i, entries[i].second);
    return out;
}

// The empty key carries the header, "\x04" separates a context from its text, the plural entry
// holds its forms split by NUL (the s suffix keeps that NUL in the string), and the last
// translation is empty.
const std::vector<std::pair<std::string, std::string>> kRussian = {
    {"", "Language: ru\nX-Language-Name: Русский\n"},
    {"Options", "Настройки"},
    {"Hello, %s!", "Привет, %s!"},
    {std::string("menu\x04") + "Back", "Назад"},
    {"%d fish\0%d fishes"s, "%d рыба\0%d рыбы"s},
    {"Untranslated", ""},
};

TEST(MoCatalog, ReadsTranslationsContextsPluralsAndTheHeaderInBothByteOrders) {
    for (bool bigEndian : {false, true}) {
        TMoCatalog catalog;
        std::string error;
        ASSERT_TRUE(ReadMoCatalog(MoFile(kRussian, bigEndian), catalog, error)) << error;
        EXPECT_EQ(catalog.Translations.at("Options"), "Настройки");
        EXPECT_EQ(catalog.Translations.at("Hello, %s!"), "Привет, %s!");
        EXPECT_EQ(catalog.Translations.at(std::string("menu\x04") + "Back"), "Назад");
        // A plural entry is found by its singular and gives its first form.
        EXPECT_EQ(catalog.Translations.at("%d fish"), "%d рыба");
        // An empty translation is no translation: the English text will show.
        EXPECT_EQ(catalog.Translations.count("Untranslated"), 0u);
        EXPECT_EQ(MoHeaderField(catalog.Header, "X-Language-Name"), "Русский");
        EXPECT_EQ(MoHeaderField(catalog.Header, "Language"), "ru");
        EXPECT_EQ(MoHeaderField(catalog.Header, "X-Font-Family"), "");
    }
}

TEST(MoCatalog, RefusesDamagedFilesWithoutReadingOutsideThem) {
    const std::string good = MoFile(kRussian);
    auto withWord = [&good](size_t at, uint32_t value) {
        std::string bytes = good;
        PutWord(bytes, at, value, false);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case changes one thing. 0x10000000 entries would need 2 GiB per table, while 0xFFFFFFF0
    // and 0xFFFFFFFF wrap past 2^32 once an entry's size or a NUL is added. The cut file loses the
    // end of its last strings.
    const Case cases[] = {
        {"empty", ""},
        {"shorter than its header", good.substr(0, 20)},
        {"another file's magic number", withWord(0, 0x89504E47)},
        {"a revision from the future", withWord(4, 0x00020000)},
        {"more entries than bytes", withWord(8, 0x10000000)},
        {"the originals' table beyond the end", withWord(12, 0xFFFFFFF0)},
        {"a string's offset beyond the end", withWord(28 + 4, static_cast<uint32_t>(good.size() + 10))},
        {"a string's length beyond the end", withWord(28, 0xFFFFFFFF)},
        {"cut in the middle of the strings", good.substr(0, good.size() - 30)},
    };
    for (const Case& c : cases) {
        TMoCatalog catalog;
        // A leftover entry shows that a refused file leaves an empty catalogue, not a stale one.
        catalog.Translations["left"] = "over";
        std::string error;
        EXPECT_FALSE(ReadMoCatalog(c.bytes, catalog, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(catalog.Translations.empty()) << c.what;
    }
}

}  // namespace
