/*
 * Splits one script line into tokens and builds the messages that ScriptError carries.
 * SplitScriptLine walks the line once: it skips spaces, stops at an unquoted '#', and hands each
 * '"' to ReadQuoted, which undoes the two escapes it knows and throws on anything else. Shown and
 * ScriptLineMessage shape the words and line numbers that appear in those messages.
 */
#include "game/script/ScriptTokens.h"

#include "game/script/ScriptParser.h"

namespace {

// Newline is left out because ParseScript has already cut the text at '\n'; '\r' counts as a space
// so CRLF files split like LF ones.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Reads a quoted string starting at line[pos] == '"'; leaves pos after the closing quote.
std::string ReadQuoted(std::string_view line, size_t& pos, int lineNumber) {
    std::string text;
    // Skips the opening quote.
    ++pos;
    while (pos < line.size()) {
        const char c = line[pos++];
        // The closing quote ends the token, so "" gives an empty quoted token.
        if (c == '"') return text;
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash at the very end of the line breaks out to the no-closing-quote error.
        if (pos >= line.size()) break;
        const char escaped = line[pos++];
        if (escaped != '"' && escaped != '\\') {
            throw ScriptError(ScriptLineMessage(lineNumber, "unknown escape '\\" + std::string(1, escaped) +
                                                                "' (only \\\" and \\\\)"));
        }
        text += escaped;
    }
    throw ScriptError(ScriptLineMessage(lineNumber, "a quoted string has no closing quote"));
}

}  // namespace

std::string ScriptLineMessage(int lineNumber, const std::string& what) {
    return "line " + std::to_string(lineNumber) + ": " + what;
}

std::string Shown(std::string_view word) {
    constexpr size_t kLongest = 40;
    // Words of up to 40 bytes are shown whole; a 45-byte word shows its first 40 bytes followed by
    // "..." inside the quotes.
    if (word.size() <= kLongest) return "'" + std::string(word) + "'";
    return "'" + std::string(word.substr(0, kLongest)) + "...'";
}

std::vector<ScriptToken> SplitScriptLine(std::string_view line, int lineNumber) {
    std::vector<ScriptToken> tokens;
    size_t pos = 0;
    while (pos < line.size()) {
        const char c = line[pos];
        if (IsSpace(c)) {
            ++pos;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // A '#' inside quotes is kept, because ReadQuoted consumes it before this loop looks
            // at the line again.
            tokens.push_back({ReadQuoted(line, pos, lineNumber), true});
        } else {
            // A bare word also ends at '#' or '"', so abc"def" gives the word abc followed by the
            // quoted string def.
            const size_t start = pos;
            while (pos < line.size() && !IsSpace(line[pos]) && line[pos] != '#' && line[pos] != '"') ++pos;
            tokens.push_back({std::string(line.substr(start, pos - start)), false});
        }
    }
    return tokens;
}
