/*
 * Measures text widths and line heights in one face, keeping each result by size and text. The
 * font is set again only when a different size is asked for, through UseSize. Width turns 8-bit
 * text into UTF-8 first, so both entry points share one cache.
 */
#include "game/menus/TextMeasurer.h"

#include "platform/Cp1251.h"

TTextMeasurer::TTextMeasurer(std::string face) : face_(std::move(face)) {}

void TTextMeasurer::UseSize(int size) {
    if (size == size_) return;
    font_.SetFont(face_, size, 0);
    size_ = size;
}

int TTextMeasurer::Width(const std::string& text, int size) { return WidthUtf8(platform::Cp1251ToUtf8(text), size); }

int TTextMeasurer::WidthUtf8(const std::string& utf8, int size) {
    const auto key = std::make_pair(size, utf8);
    if (auto found = widths_.find(key); found != widths_.end()) return found->second;
    UseSize(size);
    // Dropping the whole map at 4096 entries keeps it bounded; the texts drawn each frame are
    // simply measured and kept again.
    if (widths_.size() >= kMaxKept) widths_.clear();
    const int width = font_.TextWidthUtf8(utf8);
    widths_.emplace(key, width);
    return width;
}

int TTextMeasurer::LineHeight(int size) {
    if (auto found = heights_.find(size); found != heights_.end()) return found->second;
    UseSize(size);
    return heights_[size] = font_.TextHeight(" ");
}
