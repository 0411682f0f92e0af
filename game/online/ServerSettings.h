#pragma once
#include <optional>
#include <string>
#include <string_view>

// Where the score server is and the one-character key it expects, from
// "Data\server.ini":
//
//   address=http://127.0.0.1:8474
//   key=T
//
// Blank lines, "[section]" lines and lines starting with "#" or ";" are
// ignored. A missing, unreadable or incomplete file means no connection.
struct TServerSettings {
    std::string Address;  // scheme, host and port, without a trailing "/"
    char Key = 0;
};

inline constexpr const char* kServerSettingsFile = "Data\\server.ini";
inline constexpr const char* kPlayerServerSettingsName = "server.ini";

std::optional<TServerSettings> ParseServerSettings(std::string_view text);
std::optional<TServerSettings> ReadServerSettings(const std::string& fileName = kServerSettingsFile);
// The game's server: a server.ini beside the settings file first (a player's
// own, where an installed game's folder cannot be written), else the game
// folder's Data\server.ini.
std::optional<TServerSettings> FindServerSettings();
// Where a player puts a server.ini of their own: beside the settings file.
std::string PlayerServerSettingsPlace();

// An http or https address made of a host and an optional port, nothing else.
bool IsServerAddress(std::string_view address);
