/*
 * Decides whether a link target may be handed to the desktop. http and https addresses pass
 * unchanged. "file:" addresses and plain paths are reduced to a path that must name an existing
 * document inside the game folder, and any other text with a scheme is refused. Every helper is a
 * pure text check except AllowedDocument, which asks the file system.
 */
#include "game/exit/LinkTargets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/GameFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 10> kDocumentExtensions = {".html", ".htm",  ".txt", ".pdf", ".png",
                                                                  ".jpg",  ".jpeg", ".gif", ".bmp", ".webp"};

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The prefix must already be lowercase; only the front of the text is lowered.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && Lowercase(text.substr(0, prefix.size())) == prefix;
}

// Bytes from 0x80 up pass, so names with non-ASCII letters are not refused here.
bool HasControlCharacters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

// The extension is compared lowercased, so "Readme.TXT" counts, and a name without an extension
// never does.
bool IsDocument(const fs::path& path) {
    const std::string extension = Lowercase(path.extension().string());
    return std::find(kDocumentExtensions.begin(), kDocumentExtensions.end(), extension) != kDocumentExtensions.end();
}

// "scheme:" in front of the text (letters, digits, "+", "-", "." after a first letter).
bool HasScheme(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" and the like back to their bytes; nothing when an escape is broken.
std::optional<std::string> PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape needs two hex digits after "%": "a%2" and "%zz" give nothing, while "%41"
        // gives "A".
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The path a "file:" address names: "file:wdata/page.html" (in the game
// folder), "file:///home/.../page.html" or "file://localhost/...".
std::optional<std::string> FileAddressPath(const std::string& address) {
    std::string rest = address.substr(5);
    if (rest.rfind("//", 0) == 0) {
        rest.erase(0, 2);
        if (StartsWithNoCase(rest, "localhost/")) rest.erase(0, 9);
        if (rest.empty() || rest[0] != '/') return std::nullopt;  // another machine
    }
    return PercentDecoded(rest);
}

std::optional<std::string> AllowedDocument(const std::string& name, const fs::path& gameFolder) {
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path folder = fs::absolute(gameFolder, ec).lexically_normal();
    if (ec) return std::nullopt;
    fs::path path = platform::NativePath(name);
    // A relative name is joined to the game folder first. Example: folder "/g" and
    // "wdata/../../etc/a.txt" normalise to "/etc/a.txt", whose relative form starts with "..", so
    // it is refused. The folder itself gives ".".
    path = (path.is_absolute() ? path : folder / path).lexically_normal();
    const fs::path inside = path.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == ".." || inside == ".") return std::nullopt;
    if (!IsDocument(path) || !fs::is_regular_file(path, ec)) return std::nullopt;
    // A link in the folder must lead to a document as well.
    const fs::path real = fs::canonical(path, ec);
    if (ec || !IsDocument(real)) return std::nullopt;
    return path.string();
}

}  // namespace

std::optional<std::string> AllowedLinkTarget(const std::string& target, const fs::path& gameFolder) {
    if (target.empty() || HasControlCharacters(target)) return std::nullopt;
    if (StartsWithNoCase(target, "http://") || StartsWithNoCase(target, "https://")) {
        const size_t host = target.find("//") + 2;
        if (host >= target.size() || target[host] == '/') return std::nullopt;  // no host
        return target;
    }
    if (StartsWithNoCase(target, "file:")) {
        const std::optional<std::string> path = FileAddressPath(target);
        if (!path || HasControlCharacters(*path)) return std::nullopt;  // "%00" and the like
        return AllowedDocument(*path, gameFolder);
    }
    if (HasScheme(target)) return std::nullopt;  // mailto:, ftp:, javascript:, ...
    return AllowedDocument(target, gameFolder);
}
