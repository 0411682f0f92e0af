#pragma once
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class TForm1;
class TZorvaImageList;

// A button of the exit screen: a picture that opens a link, or the exit button.
struct TButton {
    bool Hover = false;
    bool Enabled = true;
    bool Visible = true;
    int HoverX = 0, HoverY = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    int DisabledX = 0, DisabledY = 0;
    std::string Link;  // "exit" for the exit button, otherwise the file to open
    std::string NormalFile, HoverFile, DisabledFile;
    int NormalIndex = -1, HoverIndex = -1, DisabledIndex = -1;

    bool IsExit() const { return Link == "exit"; }
};

// The goodbye screen described by "wdata\config.ini": a background, link
// buttons and the exit button, which waits for a countdown.
class TShareScreen {
public:
    explicit TShareScreen(TForm1& form);

    // Reads "wdata\config.ini"; a missing file makes the screen invalid.
    void LoadConfig();
    // The same from the file's text.
    void LoadConfigFrom(std::istream& in);
    void UpdateHover();
    void Draw();
    void Activate(const TButton& button);
    // The exit button once its countdown has run out (it is drawn enabled), else null.
    const TButton* ReadyExitButton() const;

    bool Valid = true;
    int ButtonCount = 0;
    std::vector<TButton> Buttons;
    std::string BackgroundFile;
    int BackgroundIndex = -1;
    int Countdown = 0;
    bool OwnFontSize = false;
    int FontSize = 0;
    int CounterX = 0, CounterY = 0;
    std::array<int, 3> CounterColor{};

private:
    // Reads the next line with `count` numbers into `numbers`; a bad line makes the screen invalid.
    void ReadNumbers(std::istream& in, int* numbers, int count);
    std::string ReadText(std::istream& in);
    // A file the configuration names; an empty name or a missing file makes the screen invalid.
    std::string CheckedFile(const std::string& name);
    void ReadButton(std::istream& in, bool exitButton);
    int LoadPicture(const std::string& file);
    void PrepareCountdownFont();

    TForm1& Form;
};
