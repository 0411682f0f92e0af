#include "game/menus/TextFit.h"

int FitSize(const std::vector<std::string>& texts, int width, int largest, int smallest, const TTextMeasure& measure) {
    for (int size = largest; size > smallest; --size) {
        bool fits = true;
        for (const std::string& text : texts) {
            if (measure(text, size) > width) {
                fits = false;
                break;
            }
        }
        if (fits) return size;
    }
    return smallest;
}

std::string Shorten(const TCuttableText& text, int width, int size, const TTextMeasure& measure) {
    const std::string whole = text.Whole();
    if (measure(whole, size) <= width) return whole;
    // The longest start of the cut part that fits with the ellipsis: widths grow
    // with the length, so a binary search finds it.
    size_t fitting = 0, tooLong = text.Cut.size();
    auto shortened = [&text](size_t keep) { return text.Before + text.Cut.substr(0, keep) + kEllipsis + text.After; };
    while (tooLong - fitting > 1) {
        const size_t middle = (fitting + tooLong) / 2;
        if (measure(shortened(middle), size) <= width) fitting = middle;
        else tooLong = middle;
    }
    // Blanks before the ellipsis would look like a gap.
    while (fitting > 0 && text.Cut[fitting - 1] == ' ') --fitting;
    return shortened(fitting);
}
