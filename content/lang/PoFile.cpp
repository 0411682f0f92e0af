/*
 * Reads and writes gettext .po text for the content pipeline. ParsePoFile walks the text line by
 * line and feeds a Reader that collects the current entry; keywords choose which string the
 * following quoted lines extend. A msgctxt, or a msgid without a msgctxt just before it, closes
 * the previous entry, and an entry with an empty msgid and context becomes the header. Only the
 * first plural form is kept. FormatPoFile writes the header as split quoted lines, then each entry
 * with its c-format flag, context, msgid and msgstr.
 */
#include "content/lang/PoFile.h"

#include "game/lang/MoCatalog.h"

namespace {

enum class Part { None, Context, Id, IdPlural, Str };

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The text of a quoted string with its escapes; false when it is not one.
bool Unquote(std::string_view quoted, std::string& out) {
    quoted = Trimmed(quoted);
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
    quoted = quoted.substr(1, quoted.size() - 2);
    for (size_t i = 0; i < quoted.size(); ++i) {
        char c = quoted[i];
        // An unescaped quote inside the string, an unknown escape or a backslash right before the
        // closing quote rejects the line.
        if (c == '"') return false;
        if (c == '\\') {
            if (++i >= quoted.size()) return false;
            switch (quoted[i]) {
            case 'n': c = '\n'; break;
            case 't': c = '\t'; break;
            case '"': c = '"'; break;
            case '\\': c = '\\'; break;
            default: return false;
            }
        }
        // Text is appended rather than assigned, which is how continuation lines extend a string
        // already begun by its keyword line.
        out += c;
    }
    return true;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Quotes and backslashes get a backslash in front, and a newline becomes \n; Unquote reads
        // all three back.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

struct Reader {
    TPoFile& file;
    TPoEntry entry;
    bool any = false;
    Part part = Part::None;
    std::string plural;

    // Ends the entry being read; flags read for the next one stay until it starts.
    void Finish() {
        // An entry that never saw a keyword is dropped, so flags with no entry after them vanish.
        // Calling Finish twice in a row does nothing.
        if (!any) return;
        if (entry.English.empty() && entry.Context.empty()) file.Header = entry.Translation;
        else file.Entries.push_back(entry);
        entry = TPoEntry{};
        any = false;
        part = Part::None;
    }

    std::string* Target() {
        switch (part) {
        case Part::Context: return &entry.Context;
        case Part::Id: return &entry.English;
        case Part::IdPlural: return &plural;
        case Part::Str: return &entry.Translation;
        case Part::None: break;
        }
        return nullptr;
    }
};

}  // namespace

bool ParsePoFile(std::string_view text, TPoFile& file, std::string& error) {
    file = TPoFile{};
    Reader reader{file, {}, false, Part::None, {}};
    int number = 0;
    size_t start = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    // Using <= lets a last line without a newline be read. A text that ends in a newline adds one
    // empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty()) continue;
        if (line.substr(0, 2) == "#,") {
            // Flags open the next entry.
            reader.Finish();
            // These flags survive the msgid that follows, because Finish returns early on that
            // msgid while any is still false.
            reader.entry.Fuzzy = line.find("fuzzy") != std::string_view::npos;
            reader.entry.CFormat = line.find("c-format") != std::string_view::npos;
            continue;
        }
        if (line.front() == '#') continue;
        if (line.front() == '"') {
            std::string* target = reader.Target();
            // Continuation lines need a current target. After msgstr[1] or a later form, part is
            // None, so a quoted line there fails here.
            if (target == nullptr || !Unquote(line, *target)) return fail("a string out of place");
            continue;
        }
        const size_t blank = line.find_first_of(" \t");
        if (blank == std::string_view::npos) return fail("a keyword without a string");
        const std::string_view keyword = line.substr(0, blank);
        Part next = Part::None;
        if (keyword == "msgctxt") next = Part::Context;
        else if (keyword == "msgid") next = Part::Id;
        else if (keyword == "msgid_plural") next = Part::IdPlural;
        else if (keyword == "msgstr" || keyword == "msgstr[0]") next = Part::Str;
        else if (keyword.substr(0, 7) == "msgstr[") next = Part::None;  // later plural forms are not drawn
        else return fail("unknown keyword " + std::string(keyword));
        // msgctxt always starts a new entry, and msgid starts one unless it directly follows
        // msgctxt, whose entry it completes. msgid_plural and msgstr continue the current entry.
        if (next == Part::Context || (next == Part::Id && reader.part != Part::Context)) reader.Finish();
        reader.any = true;
        reader.part = next;
        std::string ignored;
        std::string* target = reader.Target();
        // The text after the keyword still has its leading blank, which Unquote trims. Later
        // plural forms are parsed into a throwaway string so that their syntax is still checked.
        if (!Unquote(line.substr(blank), target != nullptr ? *target : ignored)) return fail("a broken string");
        if (keyword.substr(0, 7) == "msgstr[" && keyword != "msgstr[0]") reader.part = Part::None;
    }
    // The last entry has no following keyword to close it.
    reader.Finish();
    return true;
}

std::string PoHeaderField(const TPoFile& file, std::string_view field) { return MoHeaderField(file.Header, field); }

std::string FormatPoFile(const TPoFile& file) {
    // The header goes under an empty msgid and an empty first msgstr line, then one quoted string
    // per header line with its newline kept. For example, "A: 1\nB: 2\n" becomes "A: 1\n" and "B:
    // 2\n".
    std::string out = "msgid \"\"\nmsgstr \"\"\n";
    size_t start = 0;
    while (start < file.Header.size()) {
        size_t end = file.Header.find('\n', start);
        // Without a final newline, the rest of the header is taken up to its last character.
        if (end == std::string::npos) end = file.Header.size() - 1;
        out += Quote(file.Header.substr(start, end - start + 1)) + "\n";
        start = end + 1;
    }
    for (const TPoEntry& entry : file.Entries) {
        out += "\n";
        if (entry.CFormat) out += "#, c-format\n";
        if (!entry.Context.empty()) out += "msgctxt " + Quote(entry.Context) + "\n";
        out += "msgid " + Quote(entry.English) + "\n";
        out += "msgstr " + Quote(entry.Translation) + "\n";
    }
    return out;
}
