#pragma once
#include <string>

namespace platform {

// The game names its files with "\" as the folder separator ("Data\data1.zil");
// this is the same name as a path of this system.
std::string NativePath(std::string name);

// Reads a whole regular file into memory ("\" in the name works as "/");
// false when it cannot be opened or read.
bool ReadWholeFile(const std::string& fileName, std::string& bytes);

}  // namespace platform
