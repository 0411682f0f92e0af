#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/Application.h"

// The main window's size between sessions, kept in Window.cfg in the settings
// folder (beside Config.cfg, whose format stays as it is):
//   width=1024
//   height=768
//   maximized=0
inline constexpr const char* kWindowFileName = "Window.cfg";

struct TWindowSize {
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
    bool operator==(const TWindowSize&) const = default;
};

// The size a Window.cfg holds; nothing when a line is missing or a size is
// not a number from 100 to 16384.
std::optional<TWindowSize> ParseWindowSize(std::string_view text);
std::string FormatWindowSize(const TWindowSize& size);

// Gives the window the size kept from an earlier session, if there is one.
void RestoreWindowSize(platform::Application& application);
// Keeps the window's size for the next session when it changed; false when
// it could not be written (nothing else depends on it).
bool RememberWindowSize(const platform::Application& application);
