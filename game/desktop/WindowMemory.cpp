#include "game/desktop/WindowMemory.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "platform/DurableFile.h"
#include "platform/GameFiles.h"
#include "platform/GameLocation.h"

namespace {

constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 16384;

std::optional<int> Side(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < kSmallestSide || value > kLargestSide) return std::nullopt;
    return value;
}

std::optional<TWindowSize> KeptSize() {
    std::string bytes;
    if (!platform::ReadWholeFile(platform::SettingsFile(kWindowFileName).string(), bytes)) return std::nullopt;
    return ParseWindowSize(bytes);
}

} // namespace

std::optional<TWindowSize> ParseWindowSize(std::string_view text) {
    std::optional<int> width, height;
    bool maximized = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "width") width = Side(value);
        else if (key == "height") height = Side(value);
        else if (key == "maximized") maximized = value == "1";
    }
    if (!width || !height) return std::nullopt;
    return TWindowSize{*width, *height, maximized};
}

std::string FormatWindowSize(const TWindowSize& size) {
    std::ostringstream out;
    out << "width=" << size.Width << "\nheight=" << size.Height << "\nmaximized=" << (size.Maximized ? 1 : 0) << "\n";
    return out.str();
}

void RestoreWindowSize(platform::Application& application) {
    if (const std::optional<TWindowSize> kept = KeptSize()) {
        application.RestoreWindowSize(kept->Width, kept->Height, kept->Maximized);
    }
}

bool RememberWindowSize(const platform::Application& application) {
    const TWindowSize now{application.WindowedWidth(), application.WindowedHeight(), application.Maximized()};
    if (now.Width <= 0 || now.Height <= 0) return true;
    const std::optional<TWindowSize> kept = KeptSize();
    // Nothing is written for a window that kept its first size.
    const platform::WindowSettings first;
    if (kept ? *kept == now : !now.Maximized && now.Width == first.clientWidth && now.Height == first.clientHeight) {
        return true;
    }
    std::string error;
    if (!platform::MakeSettingsFolder(error)) return false;
    // Written beside and renamed over the old file, so it is never half there.
    const std::filesystem::path file = platform::SettingsFile(kWindowFileName);
    const std::filesystem::path temp = file.string() + ".tmp";
    std::error_code ec;
    if (!platform::WriteFileToDisk(temp, FormatWindowSize(now), error)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}
