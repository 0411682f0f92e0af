#pragma once
#include <filesystem>
#include <optional>
#include <string>

// What a link may hand to the desktop to open. A shared or modded game folder
// must not be able to turn a click into a program start (a ".desktop" entry,
// a script), so only two kinds of target pass:
// - an http or https address, handed on as it is;
// - a document inside the game folder (.html, .htm, .txt, .pdf or a picture),
//   named by a path (relative to the folder, or absolute) or a "file:" address,
//   handed on as its absolute path. The file must exist, and a link to it must
//   lead to a document too.
// Anything else gives nothing.
std::optional<std::string> AllowedLinkTarget(const std::string& target, const std::filesystem::path& gameFolder);
