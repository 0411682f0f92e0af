/*
 * Maps the game's backslash file names to this system's paths and reads whole files by those
 * names.
 */
#include "platform/GameFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

std::string NativePath(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
    const std::string path = NativePath(fileName);
    std::error_code ec;
    // Directories and missing paths fail here before opening; passing ec keeps filesystem errors
    // from throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return false;
    bytes = content.str();
    return true;
}

}  // namespace platform
