/*
 * Builds the exit screen from a line-by-line description: a button count, a background file, each
 * button's lines, the counter's centre, its length in seconds, its colour and an optional font
 * size. A missing, unparsable or absent-file line clears Valid, and every later read then fails at
 * once. Pictures go into the form's ShareList, and each button keeps its picture indices. Draw
 * paints the screen and counts down, and Activate closes the application or opens a link.
 */
#include "game/exit/Share.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/ZorvaImageList.h"
#include "game/exit/GoToLink.h"
#include "game/lang/Words.h"
#include "game/shell/ErrorBoxes.h"
#include "game/Unit_pr.h"
#include "platform/Cp1251.h"
#include "platform/GameFiles.h"

namespace {

// Only spaces and tabs are dropped in front, along with one trailing "\r", so CRLF lines read the
// same.
std::string WithoutLeadingBlanks(const std::string& line) {
    size_t first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
    std::string rest = line.substr(first);
    if (!rest.empty() && rest.back() == '\r') rest.pop_back();
    return rest;
}

// A whole signed decimal number, or false.
bool ParseWhole(const std::string& token, int& value) {
    // stol throws on text without digits and on values out of range, and both cases land in the
    // catch. Trailing text such as "12px" leaves used short of the size and fails.
    if (token.empty()) return false;
    try {
        size_t used = 0;
        const long parsed = std::stol(token, &used, 10);
        if (used != token.size() || parsed < INT32_MIN || parsed > INT32_MAX) return false;
        value = static_cast<int>(parsed);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

TShareScreen::TShareScreen(TForm1& form) : Form(form) {}

void TShareScreen::ReadNumbers(std::istream& in, int* numbers, int count) {
    std::string line;
    // Once Valid is false, no further line is read.
    if (!Valid || !std::getline(in, line)) {
        Valid = false;
        return;
    }
    line = WithoutLeadingBlanks(line);
    if (line.empty()) {
        Valid = false;
        return;
    }
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        // Numbers are split on single spaces, so a doubled space gives an empty token, which
        // fails. Extra numbers are ignored. Example: "10 20" with count 4 gives 10 and 20, then
        // two failures set to 0.
        const size_t blank = std::min(line.find(' ', at), line.size());
        const std::string token = at <= line.size() ? line.substr(at, blank - at) : std::string();
        if (!ParseWhole(token, numbers[i])) {
            numbers[i] = 0;
            Valid = false;
        }
        at = blank + 1;
    }
}

std::string TShareScreen::ReadText(std::istream& in) {
    std::string line;
    if (!Valid || !std::getline(in, line)) {
        Valid = false;
        return {};
    }
    return WithoutLeadingBlanks(line);
}

std::string TShareScreen::CheckedFile(const std::string& name) {
    std::error_code ec;
    // The name is returned even when the check fails.
    if (name.empty() || !std::filesystem::is_regular_file(platform::NativePath(name), ec)) Valid = false;
    return name;
}

int TShareScreen::LoadPicture(const std::string& file) {
    TZorvaImageList& list = Form.ShareList;
    std::string bytes;
    platform::ReadWholeFile(file, bytes);  // a file that cannot be read fails to decode below
    TPicture picture;
    std::string error;
    // Only ".bmp" or ".BMP" decode as BMP; any other name, such as "x.Bmp", is decoded as PNG.
    const bool bmp = file.size() >= 4 &&
                     (file.compare(file.size() - 4, 4, ".bmp") == 0 || file.compare(file.size() - 4, 4, ".BMP") == 0);
    const auto span = std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!picture.Decode(bmp ? TPicture::TKind::Bmp : TPicture::TKind::Png, span, error)) {
        // A picture that cannot be read leaves the screen out rather than stopping the game.
        ShowErrorBox(InUtf8(UncaughtErrorBox(
            FillIn(Tr("Cannot load the picture %s: %s"), {platform::Cp1251ToUtf8(file), error}), Form.App.Title())));
        Valid = false;
        return -1;
    }
    // The index returned is the new item's, the last in the list; a failure returns -1, which Draw
    // skips.
    TImageListItem* item = list.ImageList.Add();
    item->Name = file;
    item->SetPicture(picture);
    item->Transparent = false;
    list.DeviceRestored();
    return list.ImageList.Count() - 1;
}

void TShareScreen::ReadButton(std::istream& in, bool exitButton) {
    TButton b;
    int hover[4] = {}, place[4] = {}, disabled[4] = {};
    ReadNumbers(in, hover, 4);
    ReadNumbers(in, place, 4);
    // The exit button has a third number line for the disabled picture's place. It also reads a
    // disabled-picture line in place of a link line, and it starts disabled.
    if (exitButton) ReadNumbers(in, disabled, 4);
    b.HoverX = hover[0];
    b.HoverY = hover[1];
    b.X = place[0];
    b.Y = place[1];
    b.Width = place[2];
    b.Height = place[3];
    b.NormalFile = CheckedFile(ReadText(in));
    b.HoverFile = CheckedFile(ReadText(in));
    if (exitButton) {
        b.DisabledFile = CheckedFile(ReadText(in));
        b.DisabledX = disabled[0];
        b.DisabledY = disabled[1];
        b.Link = "exit";
        b.Enabled = false;
    } else {
        b.Link = CheckedFile(ReadText(in));
        b.DisabledFile = b.NormalFile;
        b.DisabledX = b.X;
        b.DisabledY = b.Y;
        b.Enabled = true;
    }
    // A bad line leaves the button out entirely, but a picture that fails to load keeps the button
    // with index -1.
    if (!Valid) return;
    b.HoverIndex = LoadPicture(b.HoverFile);
    b.NormalIndex = LoadPicture(b.NormalFile);
    b.DisabledIndex = LoadPicture(b.DisabledFile);
    Buttons.push_back(b);
}

void TShareScreen::LoadConfig() {
    // A language's own description (its pictures with words) stands in for the English one.
    std::ifstream in(platform::NativePath(Form.LanguageGameFile("wdata", "config.ini")));
    if (!in) {
        Valid = false;
        return;
    }
    LoadConfigFrom(in);
}

void TShareScreen::LoadConfigFrom(std::istream& in) {
    Valid = true;
    ReadNumbers(in, &ButtonCount, 1);
    BackgroundFile = CheckedFile(ReadText(in));
    // The last button described is always the exit button; a count of zero or less reads no
    // buttons.
    for (int i = 0; i < ButtonCount && Valid; ++i) ReadButton(in, i == ButtonCount - 1);
    int centre[2] = {}, seconds = 0;
    ReadNumbers(in, centre, 2);
    CounterX = centre[0];
    CounterY = centre[1];
    ReadNumbers(in, &seconds, 1);
    // Hundredths of a second; a length beyond reason stops at the int range.
    Countdown = static_cast<int>(std::clamp<int64_t>((int64_t{seconds} - 1) * 100, INT32_MIN, INT32_MAX));
    ReadNumbers(in, CounterColor.data(), 3);
    OwnFontSize = ReadText(in) == "TRUE";
    if (OwnFontSize) ReadNumbers(in, &FontSize, 1);
    if (Valid) BackgroundIndex = LoadPicture(BackgroundFile);
    PrepareCountdownFont();
}

void TShareScreen::PrepareCountdownFont() {
    TZorvaFont& font = Form.ZorvaFont3;
    // With a size line, the colour numbers are used in order. Without one, the size is the exit
    // button's height times 0.6, rounded, so a height of 40 gives 24.
    if (OwnFontSize) {
        font.SetFont("Verdana", FontSize, 0);
        font.Red = static_cast<uint8_t>(CounterColor[0]);
        font.Green = static_cast<uint8_t>(CounterColor[1]);
        font.Blue = static_cast<uint8_t>(CounterColor[2]);
        return;
    }
    for (const TButton& b : Buttons) {
        if (!b.IsExit()) continue;
        font.SetFont("Verdana", RoundEven(b.Height * 0.6), 0);
        // Without a size line the second and third colour numbers change places.
        font.Red = static_cast<uint8_t>(CounterColor[0]);
        font.Green = static_cast<uint8_t>(CounterColor[2]);
        font.Blue = static_cast<uint8_t>(CounterColor[1]);
    }
}

void TShareScreen::UpdateHover() {
    // The pointer in back-buffer pixels (the window frame is not part of the client area here).
    const TPoint p = Form.PointerPosition();
    // The edges count as inside: a button at X 10 with Width 50 is hovered from 10 to 60.
    for (TButton& b : Buttons) b.Hover = b.X <= p.X && p.X <= b.X + b.Width && b.Y <= p.Y && p.Y <= b.Y + b.Height;
}

void TShareScreen::Draw() {
    TImageListCollection& pictures = Form.ShareList.ImageList;
    auto drawItem = [&](int index, int x, int y) {
        if (index >= 0 && index < pictures.Count()) pictures[index]->Draw(x, y, 0);
    };
    drawItem(BackgroundIndex, 0, 0);
    for (const TButton& b : Buttons) {
        if (!b.Enabled) drawItem(b.DisabledIndex, b.DisabledX, b.DisabledY);
        else if (b.Hover) drawItem(b.HoverIndex, b.HoverX, b.HoverY);
        else drawItem(b.NormalIndex, b.X, b.Y);
    }
    // Only a countdown of exactly 0 enables the exit buttons.
    if (Countdown == 0) {
        for (TButton& b : Buttons)
            if (b.IsExit()) b.Enabled = true;
    } else if (Countdown > 0) {
        // Example: 400 gives (40+1)/10+1 = 5, 190 gives 3, 99 gives 2 and 89 gives 1.
        const std::string number = std::to_string((Countdown / 10 + 1) / 10 + 1);
        TZorvaFont& font = Form.ZorvaFont3;
        font.TextOut(RoundEven(CounterX - font.TextWidth(number) / 2.0),
                     RoundEven(CounterY - font.TextHeight(number) / 2.0), number);
    }
}

const TButton* TShareScreen::ReadyExitButton() const {
    for (const TButton& b : Buttons)
        if (b.IsExit() && b.Enabled) return &b;
    return nullptr;
}

void TShareScreen::Activate(const TButton& button) {
    if (button.IsExit()) {
        Form.App.RequestClose();
        return;
    }
    Form.OpenLinkFile(button.Link);
}
