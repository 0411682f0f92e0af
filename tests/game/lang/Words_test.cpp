/*
 * Tests the words shown to the player: UseWords puts a catalogue in force for Tr, FillIn replaces
 * placeholders with values in order, and SplitAtPlaceholder cuts a text around its first %s.
 * WordsInUse holds a catalogue for one test's scope and puts an empty one back when it goes, so
 * the later tests see English.
 */
#include "game/lang/Words.h"

#include <gtest/gtest.h>

namespace {

// Puts English back for the tests that follow.
struct WordsInUse {
    // The catalogue is taken by value and moved into UseWords.
    explicit WordsInUse(TMoCatalog catalog) { UseWords(std::move(catalog)); }
    ~WordsInUse() { UseWords({}); }
};

TEST(Words, AStringTheLanguageLacksFallsBackToEnglish) {
    TMoCatalog german;
    german.Translations["Options"] = "Optionen";
    german.Translations["Hello, %s!"] = "Hallo, %s!";
    const WordsInUse words(german);
    EXPECT_EQ(Tr("Options"), "Optionen");
    // A text missing from the catalogue comes back as written, here with no placeholder in it.
    EXPECT_EQ(Tr("The game goes on without this sound."), "The game goes on without this sound.");
    EXPECT_EQ(FillIn(Tr("Hello, %s!"), {"Ann"}), "Hallo, Ann!");
    EXPECT_EQ(FillIn(Tr("Level %d"), {"7"}), "Level 7");
}

TEST(Words, EnglishWhenNoCatalogueIsInUse) {
    UseWords({});
    EXPECT_EQ(Tr("Options"), "Options");
}

TEST(Words, FillInTakesValuesInOrderAndSurvivesATranslatorsSlip) {
    struct Case {
        const char* what;
        const char* text;
        std::initializer_list<std::string> values;
        const char* expected;
    };
    // A %% yields one percent sign. A placeholder with no value left yields nothing, values left
    // over are dropped, and directives other than %s and %d, or a trailing %, are kept as written.
    const Case cases[] = {
        {"one of each", "Level %d of %s", {"3", "Caves"}, "Level 3 of Caves"},
        {"a percent sign of its own", "100%% done, %s", {"Ann"}, "100% done, Ann"},
        {"a placeholder lost", "Hallo!", {"Ann"}, "Hallo!"},
        {"a placeholder doubled", "%s and %s", {"Ann"}, "Ann and "},
        {"a lone percent sign at the end", "50%", {}, "50%"},
        {"other directives stay as written", "%x %s", {"Ann"}, "%x Ann"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillIn(c.text, c.values), c.expected) << c.what;
}

TEST(Words, SplitsAroundTheNameSoThatOnlyTheNameIsShortened) {
    struct Case {
        const char* text;
        const char* before;
        const char* after;
    };
    // %% is turned into one percent sign in Before, and a text without %s goes wholly into Before
    // with an empty After.
    const Case cases[] = {
        {"Hello, %s!", "Hello, ", "!"}, {"¡Hola, %s!", "¡Hola, ", "!"},       {"%s, привет!", "", ", привет!"},
        {"100%% %s", "100% ", ""},      {"No name here", "No name here", ""},
    };
    for (const Case& c : cases) {
        const TSplitText split = SplitAtPlaceholder(c.text);
        EXPECT_EQ(split.Before, c.before) << c.text;
        EXPECT_EQ(split.After, c.after) << c.text;
    }
}

}  // namespace
