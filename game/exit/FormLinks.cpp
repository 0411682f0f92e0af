// The main window's links: opened without waiting, watched, and a note on the
// screen when no browser could take them.
#include "game/exit/GoToLink.h"
#include "game/exit/LinkNote.h"
#include "game/Unit_pr.h"

void TForm1::OpenLinkFile(const std::string& fileName) {
    std::optional<platform::SpawnWatch> opening = OpenLink(fileName);
    if (LinkNote) LinkNote->Watch(std::move(opening));
}

void TForm1::OpenLinkTarget(const std::string& target) {
    std::optional<platform::SpawnWatch> opening = OpenTarget(target);
    if (LinkNote) LinkNote->Watch(std::move(opening));
}
