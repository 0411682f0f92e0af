#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/Application.h"
#include "platform/DurableFile.h"

// The main window between sessions, kept in Window.cfg in the settings folder
// (beside Config.cfg, whose format stays as it is):
//   width=1024
//   height=768
//   maximized=0
//   scale=fit
// "scale=whole" makes the picture grow by whole numbers only (sharp pixels,
// wider bars); "fit", the default, makes it as large as the window allows.
inline constexpr const char* kWindowFileName = "Window.cfg";

struct TWindowSize {
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
    bool operator==(const TWindowSize&) const = default;
};

struct TWindowFile {
    std::optional<TWindowSize> Size;
    bool WholeNumberScale = false;
    bool operator==(const TWindowFile&) const = default;
};

// What a Window.cfg holds. The size is missing when a side's line is missing
// or not a number from 100 to 16384; the scale is "fit" unless it says "whole".
TWindowFile ParseWindowFile(std::string_view text);
std::string FormatWindowFile(const TWindowFile& file);

// Gives the window the size and the scale kept from an earlier session, if any.
void RestoreWindowSettings(platform::Application& application);
// Keeps the window's size and scale for the next session when they changed,
// saved durably as Config.cfg is; false when they could not be written
// (nothing else depends on it). `calls` are the system's unless a test records them.
bool RememberWindowSettings(const platform::Application& application,
                            platform::FileCalls& calls = platform::SystemFileCalls());
