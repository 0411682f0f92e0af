/*
 * Reads the score server's address and one-character key from server.ini text. FindServerSettings
 * picks the file and ReadServerSettings bounds its size and reads it. ParseServerSettings turns
 * the text into TServerSettings, refusing the whole file on any bad address or key.
 * IsServerAddress and IsKeyCharacter are the tests it applies. PlayerServerSettingsPlace gives the
 * folder shown to a player whose game has no server set up.
 */
#include "game/online/ServerSettings.h"

#include "platform/GameFiles.h"
#include "platform/GameLocation.h"

namespace {

// Every byte up to the blank counts as space, so tabs and the '\r' of Windows line ends are
// stripped as well.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '[' || c == ']' || c == ':';
}

// A key that cannot break the record's "|"-separated fields or a text line.
bool IsKeyCharacter(char c) { return c > ' ' && c < 127 && c != '|'; }

}  // namespace

bool IsServerAddress(std::string_view address) {
    std::string_view rest;
    if (address.substr(0, 7) == "http://") rest = address.substr(7);
    else if (address.substr(0, 8) == "https://") rest = address.substr(8);
    else return false;
    if (rest.empty() || rest.front() == ':') return false;
    for (char c : rest)
        if (!IsHostCharacter(c)) return false;
    return true;
}

std::optional<TServerSettings> ParseServerSettings(std::string_view text) {
    std::optional<std::string> address;
    std::optional<char> key;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '[') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view name = Trim(line.substr(0, eq));
        const std::string_view value = Trim(line.substr(eq + 1));
        if (name == "address") {
            std::string_view a = value;
            while (!a.empty() && a.back() == '/') a.remove_suffix(1);
            // A bad value refuses the whole file at once instead of skipping the line; a later
            // good line of the same name overrides an earlier one.
            if (!IsServerAddress(a)) return std::nullopt;
            address = std::string(a);
        } else if (name == "key") {
            // "key=TT", "key=" and "key=|" all refuse the file: the key is exactly one printable
            // ASCII character other than '|'.
            if (value.size() != 1 || !IsKeyCharacter(value.front())) return std::nullopt;
            key = value.front();
        }
    }
    if (!address || !key) return std::nullopt;
    return TServerSettings{*address, *key};
}

std::optional<TServerSettings> ReadServerSettings(const std::string& fileName) {
    std::string text;
    // Files over 64 KiB are refused without being parsed.
    if (!platform::ReadWholeFile(fileName, text) || text.size() > 64 * 1024) return std::nullopt;
    return ParseServerSettings(text);
}

std::optional<TServerSettings> FindServerSettings() {
    std::error_code ec;
    const std::filesystem::path own = platform::SettingsFile(kPlayerServerSettingsName);
    // Once the player's file exists it is the only one read: if it is bad the result is empty and
    // Data\server.ini is not tried. An error from exists counts as no file.
    if (std::filesystem::exists(own, ec)) return ReadServerSettings(own.string());
    return ReadServerSettings();
}

std::string PlayerServerSettingsPlace() {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(platform::SettingsFolder(), ec);
    // When the absolute path cannot be made, the folder is given as SettingsFolder returns it.
    return (ec ? platform::SettingsFolder() : folder).string();
}
