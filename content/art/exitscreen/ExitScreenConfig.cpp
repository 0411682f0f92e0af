// wdata/config.ini: the goodbye screen's description, line by line as the
// game reads it (numbers separated by exactly one blank).
#include <string>

#include "content/art/exitscreen/ExitScreenArt.h"
#include "content/art/exitscreen/ExitScreenLayout.h"

namespace {

using namespace exitlayout;

// The game reads four numbers separated by exactly one blank.
std::string Numbers(int a, int b, int c, int d) {
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d) + "\n";
}

}  // namespace

std::string ExitScreenConfig(const std::function<std::string(const std::string& file)>& pictureFile) {
    // Each picture line is "wdata\" plus the name, unless `pictureFile` gives the whole name.
    auto Wdata = [&pictureFile](const char* file) {
        return (pictureFile ? pictureFile(file) : std::string("wdata\\") + file) + "\n";
    };
    std::string ini;
    // The count covers the links plus the exit button: 3 for two links.
    ini += std::to_string(std::size(kLinks) + 1) + "\n";
    ini += Wdata(kBackground);
    for (const LinkButton& link : kLinks) {
        const Place& p = link.place;
        ini += Numbers(p.X, p.Y, 0, 0);  // the hover picture covers the normal one
        ini += Numbers(p.X, p.Y, p.Width, p.Height);
        ini += Wdata(link.normalFile);
        ini += Wdata(link.hoverFile);
        ini += std::string(link.linkFile) + "\n";
    }
    // The exit button gets three position lines and three pictures: normal, hover and waiting.
    ini += Numbers(kExit.X, kExit.Y, 0, 0);
    ini += Numbers(kExit.X, kExit.Y, kExit.Width, kExit.Height);
    ini += Numbers(kExit.X, kExit.Y, 0, 0);
    ini += Wdata(kExitNormal);
    ini += Wdata(kExitHover);
    ini += Wdata(kExitWaiting);
    // The counter sits at 470, 456, the ring's centre in the waiting picture.
    ini += std::to_string(kCounterX) + " " + std::to_string(kCounterY) + "\n";
    ini += std::to_string(kCountdownSeconds) + "\n";
    ini +=
        std::to_string(kCounterRed) + " " + std::to_string(kCounterGreen) + " " + std::to_string(kCounterBlue) + "\n";
    ini += "TRUE\n";
    ini += std::to_string(kCounterFontSize) + "\n";
    return ini;
}
