// libFuzzer target: the ".url" shortcut reader and the rule for what a link may
// open. Whatever a shortcut says, what passes is an http or https address, or
// an existing document inside the game folder given as an absolute path.
#include <cstddef>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/exit/LinkTargets.h"
#include "platform/ShellOpen.h"

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

bool Lawful(const std::string& opened, const std::filesystem::path& folder) {
    std::string lower = opened.substr(0, 8);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (StartsWith(lower, "http://") || StartsWith(lower, "https://")) return true;
    const std::filesystem::path path(opened);
    if (!path.is_absolute()) return false;
    const std::filesystem::path inside = path.lexically_normal().lexically_relative(folder);
    return !inside.empty() && *inside.begin() != ".." && std::filesystem::is_regular_file(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = std::filesystem::path(TIDEWICK_RUN_DIR).lexically_normal();
    const std::string url = platform::ShortcutUrlFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& target : {url, std::string(reinterpret_cast<const char*>(data), size)}) {
        const std::optional<std::string> opened = AllowedLinkTarget(target, folder);
        if (opened && !Lawful(*opened, folder)) std::abort();
    }
    return 0;
}
