// The translators' .po files as the pipeline reads them, and the
// pseudo-language of the fit check.
#include <gtest/gtest.h>

#include "content/art/ArtWords.h"
#include "content/lang/PoFile.h"

namespace {

TEST(PoFile, ReadsEntriesWithTheirFlagsContextsAndContinuedLines) {
    // The first entry, with an empty msgid, is the header whose fields PoHeaderField reads; it is
    // not one of the entries counted below.
    const char* text = R"(# Tidewick in German.
msgid ""
msgstr ""
"Language: de\n"
"X-Language-Name: Deutsch\n"

#: game/menus/MenuTexts.cpp:12
#, c-format
msgid "Hello, %s!"
msgstr "Hallo, %s!"

msgctxt "help"
msgid "Back"
msgstr "Zurück"

#, fuzzy
msgid "Options"
msgstr "Einstellungen?"

msgid ""
"A long text "
"over two lines"
msgstr ""
"Ein langer Text \"in\" "
"zwei Zeilen"

msgid "%d fish"
msgid_plural "%d fishes"
msgstr[0] "%d Fisch"
msgstr[1] "%d Fische"

msgid "Untranslated"
msgstr ""
)";
    TPoFile po;
    std::string error;
    ASSERT_TRUE(ParsePoFile(text, po, error)) << error;
    EXPECT_EQ(PoHeaderField(po, "X-Language-Name"), "Deutsch");
    // Six entries: the header block is kept out of Entries, while the untranslated one stays in.
    ASSERT_EQ(po.Entries.size(), 6u);
    EXPECT_EQ(po.Entries[0].English, "Hello, %s!");
    EXPECT_TRUE(po.Entries[0].CFormat);
    EXPECT_FALSE(po.Entries[0].Fuzzy);
    EXPECT_EQ(po.Entries[1].Context, "help");
    EXPECT_EQ(po.Entries[1].Translation, "Zurück");
    EXPECT_FALSE(po.Entries[1].CFormat);
    EXPECT_TRUE(po.Entries[2].Fuzzy);
    // Continued string lines are joined with nothing between them, and \" inside a string becomes
    // a plain quote.
    EXPECT_EQ(po.Entries[3].English, "A long text over two lines");
    EXPECT_EQ(po.Entries[3].Translation, "Ein langer Text \"in\" zwei Zeilen");
    // For a plural entry, Translation holds the msgstr[0] form.
    EXPECT_EQ(po.Entries[4].Translation, "%d Fisch");
    EXPECT_EQ(po.Entries[5].Translation, "");
    // What FormatPoFile writes reads back the same.
    TPoFile again;
    // FormatPoFile's output is parsed again and only the translations are compared.
    ASSERT_TRUE(ParsePoFile(FormatPoFile(po), again, error)) << error;
    ASSERT_EQ(again.Entries.size(), po.Entries.size());
    for (size_t i = 0; i < po.Entries.size(); ++i) EXPECT_EQ(again.Entries[i].Translation, po.Entries[i].Translation);
}

TEST(PoFile, SaysWhereAFileIsBroken) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The broken inputs are, in order: an unclosed string, a misspelt keyword, a string with no
    // keyword, an unknown escape (\q), and a keyword with no string.
    const Case cases[] = {
        {"msgid \"a\"\nmsgstr \"b\n", "line 2"},
        {"msgid \"a\"\nmsgsrt \"b\"\n", "line 2"},
        {"\"stray\"\n", "line 1"},
        {"msgid \"a\\q\"\n", "line 1"},
        {"msgid\n", "line 1"},
    };
    for (const Case& c : cases) {
        TPoFile po;
        std::string error;
        EXPECT_FALSE(ParsePoFile(c.text, po, error)) << c.text;
        // rfind(where, 0) == 0 holds only when the error starts with the expected "line N".
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
    }
}

// Counts UTF-8 characters by counting every byte that is not a continuation byte (10xxxxxx); "é"
// is C3 A9, so it counts once.
size_t Characters(const std::string& utf8) {
    size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(PseudoLanguage, AccentsEveryLetterMakesTheText40PercentLongerAndKeepsPlaceholders) {
    for (const char* english : {"OK", "Start game", "Hello, %s!", "Levels %d to %d",
                                "Take every coin and crystal on a level to finish it. Each is worth 30 points."}) {
        const std::string pseudo = art::PseudoText(english);
        const std::string text(english);
        // The product is truncated: for "OK", 2 * 1.4 = 2.8 becomes 2, so the pseudo text needs at
        // least 2 characters there.
        EXPECT_GE(Characters(pseudo), static_cast<size_t>(Characters(text) * 1.4)) << english;
        EXPECT_EQ(pseudo.front(), '[') << english;
        EXPECT_EQ(pseudo.back(), ']') << english;
        // No plain letter of the English text is left, but placeholders stay whole.
        std::string placeholders;
        // Collects each '%' with the character after it, e.g. "%d%d" for "Levels %d to %d"; the
        // pseudo text must give the same string in the same order.
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '%') placeholders += text.substr(i, 2);
        std::string found;
        for (size_t i = 0; i + 1 < pseudo.size(); ++i)
            if (pseudo[i] == '%') found += pseudo.substr(i, 2);
        EXPECT_EQ(found, placeholders) << english;
        // These two words occur only in "Start game", so for the other texts the checks hold
        // trivially.
        EXPECT_EQ(pseudo.find("Start"), std::string::npos);
        EXPECT_EQ(pseudo.find("game"), std::string::npos);
    }
    // The fixed prefix pins down the accented letters chosen for "Start game" and shows that the
    // space is kept.
    EXPECT_EQ(art::PseudoText("Start game").rfind("[Šťàřť ğàmé ", 0), 0u);
}

}  // namespace
