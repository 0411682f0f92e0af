#pragma once
#include <optional>
#include <string>

// The game program that replays runs, seen from the server.

// The game folder a game program uses: beside it when it holds Data/data1.zil,
// else ../share/tidewick; empty when neither does.
std::string GameDataBeside(const std::string& game);

// The game's version as `GAME --version` says it ("tidewick 0.1" gives "0.1");
// none (with `error` set) when the program cannot be asked.
std::optional<std::string> AskGameVersion(const std::string& game, std::string& error);
