/*
 * Turns the decoded text of an uploaded score into a TUploadRecord, or into a TRecordCheck
 * carrying a one-word reason. The trailing "|z=" marker is found from the end first. The fixed
 * labels are then cut off from the front in order, so a "|" inside the name stops only at
 * "|score=", and whatever is left becomes the note. Field checks run only after the whole layout
 * is split, so a layout problem always reports "record" before any field reason.
 */
#include "tools/tidewick-scores/UploadRecord.h"

#include "game/store/TextCodec.h"

namespace {

TRecordCheck Refuse(std::string error) { return {std::nullopt, std::move(error)}; }

// Cuts `text` at the first `separator`: what comes before goes to `value`.
bool TakeUntil(std::string_view& text, std::string_view separator, std::string_view& value) {
    // Searching from the front means the first label wins. For "a|score=b|score=5", the name is
    // "a" and the score text is "b|score=5", which then fails the digit check.
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return false;
    value = text.substr(0, at);
    text.remove_prefix(at + separator.size());
    return true;
}

// A name the table can show: no control characters, and more than blanks.
bool ShowableName(std::string_view name) {
    bool visible = false;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0x00 to 0x1F and 0x7F refuse the name; bytes 0x80 and above pass, so Windows-1251
        // letters are allowed.
        if (b < 0x20 || b == 0x7F) return false;
        visible = visible || b != ' ';
    }
    // An empty name also gives false, because visible starts false.
    return visible;
}

std::optional<long> ScoreValue(std::string_view digits) {
    // At most nine digits keeps the value below 10^9, so the accumulation cannot overflow a long.
    // No sign is accepted, and leading zeros count towards the nine.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

TRecordCheck ParseUploadRecord(std::string_view text) {
    constexpr std::string_view kTail = "|z=";
    // The last "|z=" closes the record, so a note that itself contains "|z=" keeps it.
    const size_t tail = text.rfind(kTail);
    if (tail == std::string_view::npos) return Refuse("record");
    const std::string_view zeros = text.substr(tail + kTail.size());
    // The tail may be empty or hold up to four '0' characters and nothing else: "|z=000" passes,
    // "|z=01" is refused.
    if (zeros.size() > 4 || zeros.find_first_not_of('0') != std::string_view::npos) return Refuse("record");
    text = text.substr(0, tail);

    std::string_view type, name, score, key, token;
    // On a text shorter than five bytes, substr yields that shorter text, which cannot match.
    if (text.substr(0, 5) != "type=") return Refuse("record");
    text.remove_prefix(5);
    if (!TakeUntil(text, "|name=", type) || !TakeUntil(text, "|score=", name) || !TakeUntil(text, "|key=", score) ||
        !TakeUntil(text, "|p=", key) || !TakeUntil(text, "|add=", token))
        return Refuse("record");
    // What is left is the note, "|" and all.

    if (type != "0") return Refuse("type");
    const std::optional<long> value = ScoreValue(score);
    // The type is checked before the score, and the score before the name and note, so a record
    // with several bad fields reports the first of these.
    if (!value || *value > kMaxUploadScore) return Refuse("score");
    if (name.empty() || name.size() > kMaxNameLength || !ShowableName(name)) return Refuse("name");
    // The text now holds everything after "|add=", including any "|" the note contains, and its
    // length is counted in bytes.
    if (text.size() > kMaxNoteLength) return Refuse("note");
    TUploadRecord record{std::string(type), std::string(name),  *value,
                         std::string(key),  std::string(token), std::string(text)};
    return {std::move(record), {}};
}

TRecordCheck ParseEncodedUpload(std::string_view encoded) { return ParseUploadRecord(DecodeText(encoded)); }
