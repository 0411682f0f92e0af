#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` to `path` (created, or emptied first) and has the system put
// them on the disk before it returns, so that a rename that follows can never
// reach the disk ahead of the data. False with a reason in `error` (a full
// disk, say); what was written of the file stays for the caller to remove.
bool WriteFileToDisk(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Has the system put a folder's entries on the disk: a file renamed inside it
// stays renamed after a power cut.
bool FlushFolder(const std::filesystem::path& folder, std::string& error);

} // namespace platform
