/*
 * Wraps SDL's game controller API: it loads extra mapping lines, opens controllers as they appear
 * and turns each one into a PadState on every Update. The shared JoystickLibrary keeps the
 * joystick library running. Each pad owns its SDL controller through OpenPad, whose destructor
 * closes it, so the open list must be emptied before the library is released. Only Update
 * refreshes the state list; Pads returns what the last Update read.
 */
#include "platform/GamePads.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Joysticks.h"

namespace platform {
namespace {

// A mapping file larger than this is not a mapping file.
constexpr std::streamoff kLargestMappingsFile = 4 * 1024 * 1024;

// In PadButton order, so index b of PadState::Buttons is the button with enum value b.
constexpr SDL_GameControllerButton kSdlButtons[kPadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
// In PadAxis order, so index a of PadState::Axes is the axis with enum value a.
constexpr SDL_GameControllerAxis kSdlAxes[kPadAxisCount] = {
    SDL_CONTROLLER_AXIS_LEFTX,
    SDL_CONTROLLER_AXIS_LEFTY,
    SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY,
};

// A line the library takes for this system: mappings for other systems name theirs.
bool ForThisSystem(const std::string& line) {
    // "platform:" is 9 characters long, so the comparison starts at its value: "platform:Linux,"
    // matches and "platform:Windows," does not. A line without the field is passed on.
    const size_t at = line.find("platform:");
    return at == std::string::npos || line.compare(at + 9, 5, "Linux") == 0;
}

std::string TrimmedLine(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

}  // namespace

struct GamePads::OpenPad {
    SDL_GameController* controller = nullptr;
    int id = 0;
    // Closing here means erasing an OpenPad from open_ is what closes its controller.
    ~OpenPad() { SDL_GameControllerClose(controller); }
};

GamePads::GamePads(bool virtualOnly) : library_(JoystickLibrary::Start()), virtualOnly_(virtualOnly) {}

GamePads::~GamePads() {
    open_.clear();  // before the library goes
    library_.reset();
}

std::string GamePads::AddMappingsFile(const std::string& fileName) {
    if (!Started()) return {};
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return "cannot be read";
    in.seekg(0, std::ios::end);
    // tellg reports failure as a negative position.
    const std::streamoff size = in.tellg();
    if (size < 0) return "cannot be read";
    if (size > kLargestMappingsFile) return "is larger than 4 MB, not a mapping file";
    in.seekg(0);
    // The size limit is checked before this allocation, so it is never more than 4 MB.
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), size)) return "cannot be read";
    return AddMappings(text);
}

std::string GamePads::AddMappings(const std::string& text) {
    if (!Started()) return {};
    std::istringstream in(text);
    int lineNumber = 0, refused = 0, firstRefused = 0;
    std::string line, firstReason;
    while (std::getline(in, line)) {
        ++lineNumber;
        line = TrimmedLine(line);
        if (line.empty() || line[0] == '#' || !ForThisSystem(line)) continue;
        // A line with an embedded NUL is refused without calling SDL, since c_str would cut it
        // short; SDL reports a refusal as a negative result.
        if (line.find('\0') == std::string::npos && SDL_GameControllerAddMapping(line.c_str()) >= 0) continue;
        if (refused++ == 0) {
            firstRefused = lineNumber;
            firstReason = SDL_GetError();
        }
    }
    if (refused == 0) return {};
    std::ostringstream fault;
    fault << refused << (refused == 1 ? " line is" : " lines are") << " not a mapping (first: line " << firstRefused;
    if (!firstReason.empty()) fault << ", " << firstReason;
    fault << ")";
    return fault.str();
}

void GamePads::OpenNewPads() {
    const std::vector<JoystickInfo> attached = library_->Enumerate();
    for (int i = 0; i < static_cast<int>(attached.size()); ++i) {
        if (virtualOnly_ && !attached[static_cast<size_t>(i)].Virtual) continue;
        // The loop index is what SDL's device calls take as the device index.
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        const int id = SDL_JoystickGetDeviceInstanceID(i);
        // Instance ids distinguish pads opened by earlier calls, so none is opened twice.
        const bool known = std::any_of(open_.begin(), open_.end(), [id](const auto& p) { return p->id == id; });
        if (known) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        // A failed open is not recorded, so the pad is tried again on the next Update.
        if (controller == nullptr) continue;
        auto pad = std::make_unique<OpenPad>();
        pad->controller = controller;
        pad->id = id;
        open_.push_back(std::move(pad));
    }
}

namespace {

PadKind KindOf(SDL_GameControllerType type) {
    switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return PadKind::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PadKind::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return PadKind::Nintendo;
    // Every other controller type is treated as a generic pad.
    default: return PadKind::Generic;
    }
}

}  // namespace

int GamePads::Update() {
    // Cleared first so that Pads is empty when the library never started.
    states_.clear();
    if (!Started()) return 0;
    OpenNewPads();  // updates the devices too
    const size_t before = open_.size();
    // Pulled-out pads are erased, which closes their controllers; the drop in size is the count
    // returned.
    std::erase_if(open_, [](const auto& p) { return SDL_GameControllerGetAttached(p->controller) != SDL_TRUE; });
    const int removed = static_cast<int>(before - open_.size());
    for (const auto& pad : open_) {
        PadState state;
        state.Id = pad->id;
        state.Kind = KindOf(SDL_GameControllerGetType(pad->controller));
        for (int b = 0; b < kPadButtonCount; ++b)
            state.Buttons[static_cast<size_t>(b)] = SDL_GameControllerGetButton(pad->controller, kSdlButtons[b]) != 0;
        for (int a = 0; a < kPadAxisCount; ++a)
            state.Axes[static_cast<size_t>(a)] = SDL_GameControllerGetAxis(pad->controller, kSdlAxes[a]);
        states_.push_back(state);
    }
    return removed;
}

}  // namespace platform
