#pragma once
// The goodbye screen shown when the player quits, described by
// wdata/config.ini, with its pictures; the pages and shortcut files its link
// buttons and the main menu open.
#include <functional>
#include <string>
#include <vector>

#include "engine/ImageListFile.h"

struct TShippedFile {
    std::string Path;  // relative to the game folder, '/' separated
    std::string Bytes;
};

// The exit screen's pictures, named by their file names (for the contact sheet).
std::vector<TZilPictureEntry> BuildExitScreenPictures();

// Every file of the exit screen and the links, ready to write into the game
// folder: wdata/config.ini, its pictures, the pages, and the shortcut files
// moregames.url and website.url.
std::vector<TShippedFile> BuildExitScreenFiles();

// Pieces, one file each. The configuration names each picture by the game's
// name of its file, "wdata\goodbye.png" unless `pictureFile` says otherwise
// (a language's own pictures live in wdata\<code>\).
std::string ExitScreenConfig(const std::function<std::string(const std::string& file)>& pictureFile = {});
std::string AboutPage();
std::string ExtrasPage();
