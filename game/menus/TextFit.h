#pragma once
#include <functional>
#include <string>
#include <vector>

// Fitting the texts a screen draws into the boxes drawn for them: first a
// smaller size, down to a limit, then a shortened text that ends in an
// ellipsis. Texts are UTF-8 (translated words around the players' names).
// Pure: the caller measures.

// The width in pixels of a UTF-8 text at a point size.
using TTextMeasure = std::function<int(const std::string& text, int size)>;

// The ellipsis, in UTF-8.
inline constexpr const char* kEllipsis = "\xE2\x80\xA6";

// The largest size from `largest` down to `smallest` at which each of `texts`
// is at most `width` pixels wide; `smallest` when even that is too wide for one of them.
int FitSize(const std::vector<std::string>& texts, int width, int largest, int smallest, const TTextMeasure& measure);

// A text made of a fixed start, a part that may be cut, and a fixed end (the
// greeting "Hello, " + name + "!"). An empty start and end cut the whole text.
struct TCuttableText {
    std::string Before;
    std::string Cut;
    std::string After;
    std::string Whole() const { return Before + Cut + After; }
};

// The whole text when it is at most `width` wide at `size`; otherwise the cut
// part loses characters (whole ones, never a part of a character's bytes)
// from its end and gains an ellipsis until it fits (at worst only the
// ellipsis is left of it).
std::string Shorten(const TCuttableText& text, int width, int size, const TTextMeasure& measure);

// The text broken into lines at most `width` wide at `size`: at blanks where
// it has them, between characters where a word alone is too wide (scripts
// written without blanks). The blank a line breaks at is dropped.
std::vector<std::string> WrapLines(const std::string& text, int width, int size, const TTextMeasure& measure);
