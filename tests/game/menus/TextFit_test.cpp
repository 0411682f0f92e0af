#include "game/menus/TextFit.h"

#include <gtest/gtest.h>

namespace {

// A face whose letters are all `size` pixels wide, but "W" twice that and the ellipsis 1.5 times.
int Measure(const std::string& text, int size) {
    int width = 0;
    for (char c : text) width += c == 'W' ? 2 * size : c == kEllipsis ? size * 3 / 2 : size;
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
    const std::string e(1, kEllipsis);
    const Case cases[] = {
        {"fits whole", {"Hello, ", "Ann", "!"}, 110, "Hello, Ann!"},
        {"the name is cut, the greeting kept", {"Hi ", "abcdefgh", "!"}, 95, "Hi abcd" + e + "!"},
        {"cut to the ellipsis alone", {"Hi ", "WWWW", "!"}, 60, "Hi " + e + "!"},
        {"too narrow for anything: the ellipsis stays", {"Hi ", "abc", "!"}, 10, "Hi " + e + "!"},
        {"blanks before the ellipsis go", {"", "ab   cdefgh", ""}, 70, "ab" + e},
        {"a whole text cut", {"", "abcdefghij", ""}, 95, "abcdefgh" + e},
    };
    for (const Case& c : cases) {
        const std::string shown = Shorten(c.text, c.width, 10, Measure);
        EXPECT_EQ(shown, c.expected) << c.what;
        // Whatever is left fits, unless nothing but the ellipsis is.
        if (shown.find(kEllipsis) != std::string::npos && shown != c.text.Before + e + c.text.After) {
            EXPECT_LE(Measure(shown, 10), c.width) << c.what;
        }
    }
}

} // namespace
