// libFuzzer target: the Controls.cfg reader. Whatever the bytes, no key and no
// pad button ends up on two actions, every key is one the file can name, each
// damaged line is named once and briefly, and the controls written back read
// again as the same controls with nothing damaged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "game/input/ControlsFile.h"
#include "platform/VirtualKeys.h"

namespace {

bool NothingDoubled(const TControls& controls) {
    std::set<int> keys;
    std::set<platform::PadButton> buttons;
    for (TGameAction action : kGameActions) {
        const TActionBinding& binding = controls[action];
        std::set<int> own;
        for (int key : binding.Keys) {
            if (key == 0) continue;
            if (keys.contains(key)) return false;
            own.insert(key);
        }
        keys.insert(own.begin(), own.end());
        if (binding.Pad && !buttons.insert(*binding.Pad).second) return false;
    }
    return true;
}

bool KeysKnown(const TControls& controls) {
    for (TGameAction action : kGameActions)
        for (int key : controls[action].Keys)
            if (key != 0 && platform::KeyNameOfScancode(key).empty() && platform::VirtualKeyFromScancode(key) == 0)
                return false;
    return true;
}

size_t LineCount(std::string_view text) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TControlsRead read = ParseControls(text);
    if (!NothingDoubled(read.Controls) || !KeysKnown(read.Controls)) std::abort();
    if (read.DamagedLines.size() > LineCount(text)) std::abort();
    for (const std::string& line : read.DamagedLines)
        if (line.size() > 80) std::abort();

    const TControlsRead again = ParseControls(FormatControls(read.Controls));
    if (!again.DamagedLines.empty() || !(again.Controls == read.Controls)) std::abort();
    return 0;
}
