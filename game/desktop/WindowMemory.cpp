/*
 * Keeps the main window's windowed size, maximized flag and scale mode between sessions as
 * key=value lines. ParseWindowFile and FormatWindowFile convert between that text and TWindowFile.
 * RestoreWindowSettings reads the kept file at start and hands it to the application.
 * RememberWindowSettings compares the application's current state with the kept file and writes
 * only when they differ.
 */
#include "game/desktop/WindowMemory.h"

#include <charconv>
#include <sstream>

#include "platform/DurableFile.h"
#include "platform/GameFiles.h"
#include "platform/GameLocation.h"

namespace {

constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 16384;

// from_chars must use up the whole text, so "1024 " and "+1024" give nothing, as do values outside
// 100..16384: "99" is refused and "100" passes.
std::optional<int> Side(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < kSmallestSide || value > kLargestSide) return std::nullopt;
    return value;
}

// A missing or unreadable file gives nothing; a file that can be read always parses, even to an
// empty TWindowFile.
std::optional<TWindowFile> KeptFile() {
    std::string bytes;
    if (!platform::ReadWholeFile(platform::SettingsFile(kWindowFileName).string(), bytes)) return std::nullopt;
    return ParseWindowFile(bytes);
}

}  // namespace

TWindowFile ParseWindowFile(std::string_view text) {
    std::optional<int> width, height;
    bool maximized = false;
    TWindowFile file;
    // Lines end at "\n" with an optional "\r", and the last line needs no newline. Lines without
    // "=" and unknown keys are skipped. A repeated key overrides the earlier one, so "width=abc"
    // after "width=800" leaves no width.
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
        else if (key == "scale") file.WholeNumberScale = value == "whole";
    }
    // Both sides must be valid: a file with only "width=1024" keeps its scale but gives no size.
    if (width && height) file.Size = TWindowSize{*width, *height, maximized};
    return file;
}

std::string FormatWindowFile(const TWindowFile& file) {
    std::ostringstream out;
    if (file.Size) {
        out << "width=" << file.Size->Width << "\nheight=" << file.Size->Height
            << "\nmaximized=" << (file.Size->Maximized ? 1 : 0) << "\n";
    }
    out << "scale=" << (file.WholeNumberScale ? "whole" : "fit") << "\n";
    return out.str();
}

void RestoreWindowSettings(platform::Application& application) {
    const std::optional<TWindowFile> kept = KeptFile();
    if (!kept) return;
    application.SetWholeNumberScale(kept->WholeNumberScale);
    if (kept->Size) application.RestoreWindowSize(kept->Size->Width, kept->Size->Height, kept->Size->Maximized);
}

bool RememberWindowSettings(const platform::Application& application, platform::FileCalls& calls) {
    TWindowFile now;
    now.WholeNumberScale = application.WholeNumberScale();
    if (application.WindowedWidth() > 0 && application.WindowedHeight() > 0) {
        now.Size =
            TWindowSize{application.WindowedWidth(), application.WindowedHeight(), application.MaximizedWhenWindowed()};
    }
    const std::optional<TWindowFile> kept = KeptFile();
    // Nothing is written for a window that kept its first size and scale.
    const platform::WindowSettings first;
    const TWindowFile untouched{TWindowSize{first.clientWidth, first.clientHeight, false}, false};
    // With a kept file, writing happens only when it differs from the current state. Without one,
    // nothing is written for the first size at fit scale, or when no windowed size is known.
    // Returning true here means nothing needed writing.
    if (kept ? *kept == now : now == untouched || !now.Size) return true;
    std::string error;
    // Saved as Config.cfg is: after a crash the file is the old one or the new one, never half of each.
    return platform::MakeSettingsFolder(error) &&
           platform::SaveFileDurably(platform::SettingsFile(kWindowFileName), FormatWindowFile(now), error, calls);
}
