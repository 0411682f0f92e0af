#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A cursor over JSON text (outside input) that reads what it is asked for and
// skips every other value; any fault ends the reading. Strings come back as
// UTF-8, with escapes resolved. Shared by the game and the score server.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool Expect(char c) {
        Space();
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool Peek(char c) {
        Space();
        return pos_ < text_.size() && text_[pos_] == c;
    }
    bool AtEnd() {
        Space();
        return pos_ == text_.size();
    }
    std::optional<std::string> String();
    std::optional<std::string_view> NumberText();
    bool SkipValue(int depth = 0);

private:
    void Space() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    std::optional<uint32_t> Hex4();
    static void AppendUtf8(std::string& out, uint32_t c);

    std::string_view text_;
    size_t pos_ = 0;
};
