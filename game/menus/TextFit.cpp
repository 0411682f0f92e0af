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

namespace {

// Where each character of a UTF-8 text starts, and its end.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::string Shorten(const TCuttableText& text, int width, int size, const TTextMeasure& measure) {
    const std::string whole = text.Whole();
    if (measure(whole, size) <= width) return whole;
    // The longest start of the cut part that fits with the ellipsis, in whole
    // characters: widths grow with the length, so a binary search finds it.
    const std::vector<size_t> starts = CharacterStarts(text.Cut);
    auto shortened = [&](size_t characters) {
        return text.Before + text.Cut.substr(0, starts[characters]) + kEllipsis + text.After;
    };
    size_t fitting = 0, tooLong = starts.size() - 1;
    while (tooLong - fitting > 1) {
        const size_t middle = (fitting + tooLong) / 2;
        if (measure(shortened(middle), size) <= width) fitting = middle;
        else tooLong = middle;
    }
    // Blanks before the ellipsis would look like a gap.
    while (fitting > 0 && text.Cut[starts[fitting - 1]] == ' ') --fitting;
    return shortened(fitting);
}

std::vector<std::string> WrapLines(const std::string& text, int width, int size, const TTextMeasure& measure) {
    std::vector<std::string> lines;
    const std::vector<size_t> starts = CharacterStarts(text);
    size_t from = 0;  // the character the current line starts at
    const size_t count = starts.size() - 1;
    while (from < count) {
        while (from < count && text[starts[from]] == ' ') ++from;
        if (from == count) break;
        // The furthest end that fits, and the furthest blank before it.
        size_t end = from + 1, blank = 0;
        while (end < count && measure(text.substr(starts[from], starts[end + 1] - starts[from]), size) <= width) {
            ++end;
            if (text[starts[end]] == ' ') blank = end;
        }
        if (end < count && text[starts[end]] != ' ' && blank > from) end = blank;
        std::string line = text.substr(starts[from], starts[end] - starts[from]);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
        from = end;
    }
    return lines;
}
