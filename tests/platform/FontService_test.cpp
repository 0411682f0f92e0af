/*
 * Tests opening desktop fonts by family name, with faces the system lacks mapped to substitutes it
 * has, and checks sizing, measuring and rendering of Windows-1251 text and how style options
 * change the coverage bitmaps. Ink is the common yardstick: the number of pixels more than half
 * covered.
 */
#include "platform/FontService.h"

#include <gtest/gtest.h>

namespace {

int Ink(const platform::CoverageBitmap& b) {
    int sum = 0;
    for (uint8_t p : b.pixels) sum += p > 127 ? 1 : 0;
    return sum;
}

TEST(FontService, SubstitutesTheFacesThisSystemLacks) {
    EXPECT_EQ(platform::SubstituteFamily("BinnerD"), "Comfortaa");
    EXPECT_EQ(platform::SubstituteFamily("verdana"), "DejaVu Sans");
    // The lookup ignores case, so both spellings map to the same substitute.
    EXPECT_EQ(platform::SubstituteFamily("Verdana"), "DejaVu Sans");
    EXPECT_EQ(platform::SubstituteFamily("Arial"), "Liberation Sans");
    for (const char* family : {"BinnerD", "verdana", "Arial"}) {
        std::string error;
        auto font = platform::DesktopFont::Open(family, 12, {}, &error);
        ASSERT_NE(font, nullptr) << family << ": " << error;
    }
    // FilePath shows the file actually opened, so the substitution is checked at the file and not
    // only by name.
    EXPECT_NE(platform::DesktopFont::Open("BinnerD", 14, {.bold = true})->FilePath().find("Comfortaa"),
              std::string::npos);
    EXPECT_NE(platform::DesktopFont::Open("Arial", 14, {})->FilePath().find("Liberation"), std::string::npos);
}

TEST(FontService, PointsAreAt96DotsPerInch) {
    auto font = platform::DesktopFont::Open("verdana", 12, {});
    ASSERT_NE(font, nullptr);
    // 12 points at 96 dots per inch is 12 × 96 / 72 = 16 pixels.
    EXPECT_EQ(font->PixelSize(), 16);
    EXPECT_GE(font->LineHeight(), 16);
    EXPECT_LE(font->LineHeight(), 22);
}

TEST(FontService, MeasuresAndRendersCp1251Text) {
    auto font = platform::DesktopFont::Open("BinnerD", 20, {});
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Measure("").width, 0);
    const auto latin = font->Measure("Wave");
    const auto cyrillic = font->Measure("\xC2\xEE\xEB\xED\xE0");  // a Cyrillic word
    EXPECT_GT(latin.width, 30);
    EXPECT_GT(cyrillic.width, 30);
    const auto bitmap = font->Render("Wave");
    // The rendered bitmap has exactly the measured size, so layout done with Measure matches what
    // Render draws.
    EXPECT_EQ(bitmap.width, latin.width);
    EXPECT_EQ(bitmap.height, latin.height);
    EXPECT_GT(Ink(bitmap), 60);
    // A space advances without ink.
    EXPECT_GT(font->Measure(" ").width, 0);
    EXPECT_EQ(Ink(font->Render(" ")), 0);
}

TEST(FontService, StylesChangeTheGlyphs) {
    auto regular = platform::DesktopFont::Open("Arial", 16, {});
    auto bold = platform::DesktopFont::Open("Arial", 16, {.bold = true});
    auto mono = platform::DesktopFont::Open("Arial", 16, {.antiAliased = false});
    auto underlined = platform::DesktopFont::Open("Arial", 16, {.underline = true});
    ASSERT_TRUE(regular && bold && mono && underlined);
    EXPECT_GT(Ink(bold->Render("Hello")), Ink(regular->Render("Hello")));
    // Without anti-aliasing, every coverage value is either 0 or 255.
    for (uint8_t p : mono->Render("Hello").pixels) ASSERT_TRUE(p == 0 || p == 255);
    EXPECT_GT(Ink(underlined->Render("Hi")), Ink(regular->Render("Hi")));
}

TEST(FontService, UnknownFamiliesFallBackAndBadSizesFail) {
    std::string error;
    // An unknown family still opens by falling back to another face; a pixel size of 0 fails and
    // fills in the error.
    EXPECT_NE(platform::DesktopFont::Open("No Such Face 123", 12, {}, &error), nullptr);
    EXPECT_EQ(platform::DesktopFont::OpenPixels("Arial", 0, {}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
