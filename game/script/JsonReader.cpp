/*
 * Reads JSON through a cursor pos_ over borrowed text, so the text must outlive the reader and the
 * views NumberText returns. String decodes escapes into UTF-8, NumberText returns raw number
 * characters, and SkipValue steps over any value, nested ones included. Each returns empty or
 * false at the first fault, with pos_ left where reading stopped.
 */
#include "game/script/JsonReader.h"

#include <cctype>
#include <charconv>

// Needs four hex digits in a row: '00e9' gives 0xE9, while '0e9g' stops early and fails the ptr
// check.
std::optional<uint32_t> JsonReader::Hex4() {
    if (pos_ + 4 > text_.size()) return std::nullopt;
    uint32_t value = 0;
    const auto r = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
    if (r.ec != std::errc() || r.ptr != text_.data() + pos_ + 4) return std::nullopt;
    pos_ += 4;
    return value;
}

// Picks one to four bytes by range: for example, 0xE9 is below 0x800 and becomes the two bytes
// 0xC3 0xA9.
void JsonReader::AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<std::string> JsonReader::String() {
    if (!Expect('"')) return std::nullopt;
    std::string out;
    while (pos_ < text_.size()) {
        const char c = text_[pos_++];
        if (c == '"') return out;
        // Raw control characters are refused inside a string; they must come escaped.
        if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos_ >= text_.size()) return std::nullopt;
        const char e = text_[pos_++];
        switch (e) {
        case '"':
        case '\\':
        case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            std::optional<uint32_t> c1 = Hex4();
            if (!c1) return std::nullopt;
            uint32_t code = *c1;
            if (code >= 0xD800 && code < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                pos_ += 2;
                const std::optional<uint32_t> c2 = Hex4();
                if (!c2 || *c2 < 0xDC00 || *c2 > 0xDFFF) return std::nullopt;
                code = 0x10000 + ((code - 0xD800) << 10) + (*c2 - 0xDC00);
            } else if (code >= 0xD800 && code < 0xE000) {
                code = 0xFFFD;
            }
            AppendUtf8(out, code);
            break;
        }
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> JsonReader::NumberText() {
    Space();
    const size_t start = pos_;
    // Takes the longest run of characters a number may contain without checking their order, so
    // the caller must still parse and validate the text.
    while (pos_ < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '-' || text_[pos_] == '+' ||
            text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E'))
        ++pos_;
    if (pos_ == start) return std::nullopt;
    return text_.substr(start, pos_ - start);
}

bool JsonReader::SkipValue(int depth) {
    // Nesting deeper than 32 fails, which bounds the recursion.
    if (depth > 32) return false;
    Space();
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    if (c == '"') return String().has_value();
    if (c == '{' || c == '[') {
        const char close = c == '{' ? '}' : ']';
        ++pos_;
        // An empty object or array closes at once; otherwise members are read for as long as a
        // comma follows.
        if (Expect(close)) return true;
        do {
            if (c == '{' && (!String() || !Expect(':'))) return false;
            if (!SkipValue(depth + 1)) return false;
        } while (Expect(','));
        return Expect(close);
    }
    for (std::string_view word : {"true", "false", "null"}) {
        if (text_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
    }
    return NumberText().has_value();
}
