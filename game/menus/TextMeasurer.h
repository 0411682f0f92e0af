#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/ZorvaFont.h"

// Widths of texts in one desktop face at any size, as the text font draws
// them. Widths are kept: the screens fit the same few texts every frame.
class TTextMeasurer {
public:
    explicit TTextMeasurer(std::string face);

    // Widths of 8-bit text (names, as the fields hold them) and of UTF-8 text.
    int Width(const std::string& text, int size);
    int WidthUtf8(const std::string& utf8, int size);
    // The height of a line at `size`.
    int LineHeight(int size);
    const std::string& Face() const { return face_; }

private:
    void UseSize(int size);

    static constexpr size_t kMaxKept = 4096;

    std::string face_;
    TZorvaFont font_;  // measures only: it has no screen to draw on
    int size_ = 0;
    std::map<std::pair<int, std::string>, int> widths_;  // by size and the text in UTF-8
    std::map<int, int> heights_;
};
