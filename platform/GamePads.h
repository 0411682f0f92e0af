#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class JoystickLibrary;

// The controls of a game controller the game reads, by their place on a
// standard pad (the library's mappings translate each device to these).
enum class PadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
inline constexpr int kPadButtonCount = 10;
enum class PadAxis { LeftX, LeftY, RightX, RightY };
inline constexpr int kPadAxisCount = 4;
// Axes read -32768..32767; down and right are positive.
inline constexpr int kPadAxisMax = 32767;

// The family a pad belongs to: it decides what its buttons are called, and
// whether its confirm button sits where the others have cancel.
enum class PadKind { Generic, Xbox, PlayStation, Nintendo };

struct PadState {
    int Id = 0;  // the library's instance number: stays while the pad is plugged in
    PadKind Kind = PadKind::Generic;
    std::array<bool, kPadButtonCount> Buttons{};
    std::array<int, kPadAxisCount> Axes{};

    bool Down(PadButton b) const { return Buttons[static_cast<size_t>(b)]; }
    int Axis(PadAxis a) const { return Axes[static_cast<size_t>(a)]; }
};

// Every game controller plugged in, opened as it arrives and closed as it
// goes; polled, so each call of Update sees one consistent picture.
class GamePads {
public:
    // `virtualOnly`: only pads attached by software count (scripted runs and
    // tests must not see a real pad on the desk).
    explicit GamePads(bool virtualOnly);
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // False when the joystick library cannot start: then there are never pads.
    bool Started() const { return library_ != nullptr; }

    // Adds the mapping lines of a mapping file (the library's own ones stay).
    // Returns what went wrong, empty when every line was taken; a missing file
    // is the caller's business.
    std::string AddMappingsFile(const std::string& fileName);
    // The same for the text of such a file.
    std::string AddMappings(const std::string& text);

    // Opens pads plugged in since the last call, closes pads pulled out and
    // reads the state of all. Returns how many pads were pulled out.
    int Update();
    const std::vector<PadState>& Pads() const { return states_; }

private:
    struct OpenPad;
    void OpenNewPads();

    std::shared_ptr<JoystickLibrary> library_;
    bool virtualOnly_;
    std::vector<std::unique_ptr<OpenPad>> open_;
    std::vector<PadState> states_;
};

}  // namespace platform
