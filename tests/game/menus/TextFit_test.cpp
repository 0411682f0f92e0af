#include "game/menus/TextFit.h"

#include <gtest/gtest.h>

namespace {

// A face whose characters are all `size` pixels wide, but "W" twice that and
// the ellipsis 1.5 times. Texts are UTF-8: a character of several bytes is one.
int Measure(const std::string& text, int size) {
    const std::string ellipsis = kEllipsis;
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, ellipsis.size(), ellipsis) == 0) {
            width += size * 3 / 2;
            i += ellipsis.size() - 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            width += text[i] == 'W' ? 2 * size : size;
        }
    }
    return width;
}

TEST(TextFit, TheLargestSizeAtWhichEveryTextFits) {
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        int width;
        int expected;
    };
    const Case cases[] = {
        {"fits at the screen's size", {"Ann", "Bo"}, 60, 20},
        {"exactly as wide as the box", {"abc"}, 60, 20},
        {"one pixel too wide", {"abc"}, 59, 19},
        {"the widest text decides", {"Ann", "WWW"}, 84, 14},
        {"too wide even at the smallest", {"WWWWWWWWWWWW"}, 100, 10},
        {"nothing to fit", {}, 1, 20},
        {"an empty text", {""}, 0, 20},
    };
    for (const Case& c : cases) EXPECT_EQ(FitSize(c.texts, c.width, 20, 10, Measure), c.expected) << c.what;
}

TEST(TextFit, ShortensOnlyTheCutPartAndEndsItInAnEllipsis) {
    struct Case {
        const char* what;
        TCuttableText text;
        int width;
        std::string expected;
    };
    const std::string e = kEllipsis;
    const Case cases[] = {
        {"fits whole", {"Hello, ", "Ann", "!"}, 110, "Hello, Ann!"},
        {"the name is cut, the greeting kept", {"Hi ", "abcdefgh", "!"}, 95, "Hi abcd" + e + "!"},
        {"cut to the ellipsis alone", {"Hi ", "WWWW", "!"}, 60, "Hi " + e + "!"},
        {"too narrow for anything: the ellipsis stays", {"Hi ", "abc", "!"}, 10, "Hi " + e + "!"},
        {"blanks before the ellipsis go", {"", "ab   cdefgh", ""}, 70, "ab" + e},
        {"a whole text cut", {"", "abcdefghij", ""}, 95, "abcdefgh" + e},
        // Cyrillic and Chinese take two and three bytes a character: cut between characters.
        {"a Cyrillic name", {"Привет, ", "Анастасия", "!"}, 165, "Привет, Анаста" + e + "!"},
        {"translated words around the name stay", {"你好，", "小明小明小明", "！"}, 75, "你好，小明" + e + "！"},
    };
    for (const Case& c : cases) {
        const std::string shown = Shorten(c.text, c.width, 10, Measure);
        EXPECT_EQ(shown, c.expected) << c.what;
        // Whatever is left fits, unless nothing but the ellipsis is.
        if (shown.find(e) != std::string::npos && shown != c.text.Before + e + c.text.After) {
            EXPECT_LE(Measure(shown, 10), c.width) << c.what;
        }
    }
}

}  // namespace

// Lines break at blanks, or between characters where a script has none; no line is wider than its room.
TEST(TextFit, WrapLinesBreaksAtBlanksAndBetweenCharactersWithoutThem) {
    const TTextMeasure measure = [](const std::string& text, int) {
        int characters = 0;
        for (unsigned char c : text) characters += (c & 0xC0) != 0x80 ? 1 : 0;
        return characters;
    };
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"G, or A on a pad", 8, {"G, or A", "on a pad"}},
        {"fits", 10, {"fits"}},
        {"  spaced   out  ", 6, {"spaced", "out"}},
        {"abcdefgh ij", 4, {"abcd", "efgh", "ij"}},
        {"\xE6\xB0\x94\xE6\xB3\xA1\xE5\x96\xB7\xE5\x87\xBA",
         3,
         {"\xE6\xB0\x94\xE6\xB3\xA1\xE5\x96\xB7", "\xE5\x87\xBA"}},
        {"", 5, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapLines(c.text, c.width, 13, measure), c.lines) << c.text;
}
