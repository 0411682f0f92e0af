// The goodbye screen's pictures and the list of every file it ships.
#include "content/art/ArtWords.h"
#include "content/art/exitscreen/ExitScreenArt.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "content/art/exitscreen/ExitScreenLayout.h"
#include "content/art/menus/MenuPieces.h"

namespace {

using namespace art;
using namespace exitlayout;

TZilPictureEntry Picture(const std::string& file, int width, int height, const std::function<void(cairo_t*)>& draw) {
    return menuart::Single(file, width, height, draw);
}

void DrawGoodbye(cairo_t* cr) {
    // The fixed seed makes every draw identical; one generator feeds all the pieces below, so
    // adding or reordering calls that take values from it changes the picture.
    Random random(0x600D);
    const Rect full{0, 0, 800, 600};
    FillWater(cr, full, 0.1, 0.95);
    DrawGlow(cr, 400, -60, 480, palette::Light.WithAlpha(0.2));
    DrawLightRays(cr, {0, 0, 800, 520}, random, 9, 0.16);
    DrawMotes(cr, full, random, 120, 0.3);
    menuart::DrawSeaFloor(cr, {0, 500, 800, 100}, 530, random);
    for (double x : {40.0, 120.0, 690.0, 760.0}) menuart::DrawSeaGrass(cr, x, 560, random.Range(60, 100), random, 6);
    menuart::DrawCoral(cr, 170, 560, 70, palette::Coral, random);
    menuart::DrawCoral(cr, 630, 562, 64, palette::CoralPink, random);
    menuart::DrawTitleLettering(cr, 400, 118, 72);
    TextStyle cream{palette::Cream, 0.7};
    // Said texts make this background a worded picture, drawn again per language, and shrink to
    // fit 560 and 600 pixels.
    DrawText(cr, {Face::Display, 24}, Say("Thanks for diving!"), 400, 170, Align::Center, cream, 560);
    TextStyle quiet{palette::Mist, 0.6};
    DrawText(cr, {Face::Display, 15}, Say("The reef keeps your treasure until you come back."), 400, 198, Align::Center,
             quiet, 600);
    // The panel sits behind where the game places the link buttons and exit button; the gold rule
    // at y 414 runs between the lower link (ending at 392) and the exit button (at 430).
    const Rect panel{200, 234, 400, 272};
    DrawSoftShadow(cr, panel, 18, 16, 0.55);
    DrawGlassPanel(cr, panel, 18);
    DrawGoldRule(cr, panel.x + 40, panel.Right() - 40, 414);
    menuart::DrawFish(cr, 120, 300, 60, Hex(0xFFC94A), true);
    menuart::DrawFish(cr, 690, 380, 48, Hex(0x6FD0F0), false);
    menuart::DrawDiver(cr, 110, 430, 110);
    DrawBubbleTrail(cr, 140, 410, 250, random, 5, 0.8);
}

// A link button: a book or a star on the left, a caption and a note.
void DrawLink(cairo_t* cr, const LinkButton& link, bool hover, int index) {
    const Look look = hover ? Look::Hover : Look::Normal;
    // The face is inset 3 pixels at top and left and 3 and 4 at right and bottom.
    const Rect face{3, 3, link.place.Width - 6.0, link.place.Height - 7.0};
    DrawButtonFace(cr, face, look, 14);
    const double iconX = 32, iconY = face.CenterY();
    // The first link gets a coin, every other one a crystal.
    if (index == 0) {
        menuart::DrawCoin(cr, iconX, iconY, 13);
    } else {
        menuart::DrawCrystal(cr, iconX, iconY, 24);
    }
    // Both lines start at x 60 and stop 10 short of the face's right edge: 267 pixels for a
    // 340-wide button.
    const double room = face.Right() - 60 - 10;
    DrawText(cr, {Face::Display, 19}, Say(link.caption), 60, face.y + 23, Align::Left, {CaptionColor(look), 0.75},
             room);
    DrawText(cr, {Face::Display, 12}, Say(link.note), 60, face.y + 42, Align::Left,
             {hover ? palette::GoldLight : palette::Mist, 0.6}, room);
}

void DrawExit(cairo_t* cr, Look look) {
    const Rect face{3, 3, kExit.Width - 6.0, kExit.Height - 7.0};
    DrawButtonFace(cr, face, look, 14);
    TextStyle caption{CaptionColor(look), look == Look::Disabled ? 0.3 : 0.75};
    if (look != Look::Disabled) {
        DrawTextInBox(cr, {Face::Display, 21}, Say("Exit"), face, Align::Center, caption);
        return;
    }
    // Waiting: the caption moves left; the game counts down in the ring.
    // Left of the ring the game counts down in.
    DrawTextInBox(cr, {Face::Display, 17}, Say("Exit in"), {face.x + 14, face.y, 130, face.h}, Align::Left, caption, 0);
    // The ring centre in button coordinates, 170 and 26, is where the game draws the countdown,
    // the same position config.ini gives.
    const double ringX = kCounterX - kExit.X, ringY = kCounterY - kExit.Y;
    cairo_arc(cr, ringX, ringY, 17, 0, 2 * M_PI);
    SetColor(cr, palette::Abyss.WithAlpha(0.55));
    cairo_fill_preserve(cr);
    SetColor(cr, palette::Gold.WithAlpha(0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

std::vector<TZilPictureEntry> BuildExitScreenPictures() {
    std::vector<TZilPictureEntry> pictures;
    // Names are file names: the background, each link's normal then hover look, the three exit
    // looks, then the banner.
    pictures.push_back(Picture(kBackground, 800, 600, DrawGoodbye));
    for (size_t i = 0; i < std::size(kLinks); ++i) {
        const LinkButton& link = kLinks[i];
        for (bool hover : {false, true}) {
            pictures.push_back(
                Picture(hover ? link.hoverFile : link.normalFile, link.place.Width, link.place.Height,
                        [&link, hover, i](cairo_t* cr) { DrawLink(cr, link, hover, static_cast<int>(i)); }));
        }
    }
    const std::pair<const char*, Look> exits[] = {
        {kExitNormal, Look::Normal}, {kExitHover, Look::Hover}, {kExitWaiting, Look::Disabled}};
    for (const auto& exit : exits) {
        const Look look = exit.second;
        pictures.push_back(Picture(exit.first, kExit.Width, kExit.Height, [look](cairo_t* cr) { DrawExit(cr, look); }));
    }
    // The banner of the pages the links open.
    pictures.push_back(
        Picture("title.png", 420, 110, [](cairo_t* cr) { menuart::DrawTitleLettering(cr, 210, 78, 76); }));
    return pictures;
}

std::vector<TShippedFile> BuildExitScreenFiles() {
    std::vector<TShippedFile> files;
    files.push_back({"wdata/config.ini", ExitScreenConfig()});
    // The pictures are a temporary list, so their PNG bytes are moved into the files.
    for (TZilPictureEntry& picture : BuildExitScreenPictures())
        files.push_back({"wdata/" + picture.Name, std::move(picture.Png)});
    files.push_back({"wdata/about.html", AboutPage()});
    files.push_back({"wdata/extras.html", ExtrasPage()});
    // Shortcut files: a "file:" address names a file of the game folder.
    files.push_back({"website.url", "[InternetShortcut]\nURL=file:wdata/about.html\n"});
    files.push_back({"moregames.url", "[InternetShortcut]\nURL=file:wdata/extras.html\n"});
    return files;
}
