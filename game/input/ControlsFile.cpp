/*
 * Turns the controls text to and from TControls. ParseControls walks the lines, ReadLine reads
 * each into an action and binding with ReadKey and the pad button name, and a line is marked
 * damaged when it cannot be read, repeats an action, or uses a key or button an earlier line took.
 * Actions the file never names keep the shipped controls, minus any key or button the file gave
 * elsewhere. FormatControls writes every action in ReadLine's form, with WriteKey naming keys so
 * ReadKey reads them back.
 */
#include "game/input/ControlsFile.h"

#include <cstdlib>

#include "game/script/PadNames.h"
#include "platform/VirtualKeys.h"

namespace {

// Only a trailing '\r' is stripped, so lines of a file with CRLF endings read as with LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A key as the file names it: SDL's name, "scancode N" or "none" (0); -1 when unreadable.
int ReadKey(std::string_view word) {
    word = Trim(word);
    if (word == "none") return 0;
    // A numbered key takes at most three digits, which keeps atoi in range; "scancode 1234" is
    // unreadable, and a number counts only when the platform has a name or a virtual key for it.
    constexpr std::string_view kNumbered = "scancode ";
    if (word.substr(0, kNumbered.size()) == kNumbered) {
        const std::string digits(Trim(word.substr(kNumbered.size())));
        if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        const int sc = std::atoi(digits.c_str());
        return platform::KeyNameOfScancode(sc).empty() && platform::VirtualKeyFromScancode(sc) == 0 ? -1 : sc;
    }
    const int sc = platform::ScancodeFromKeyName(word);
    // A name SDL does not know comes back as 0, so an empty slot can only be written as "none".
    return sc == 0 ? -1 : sc;
}

// Mirrors ReadKey: 0 is written "none", and any other key as a name only when that name reads back
// as the same scancode.
std::string WriteKey(int scancode) {
    if (scancode == 0) return "none";
    const std::string name = platform::KeyNameOfScancode(scancode);
    // A name with the line's own marks in it, or one that reads back as another key, goes by number.
    if (name.empty() || name.find_first_of(",;=#") != std::string::npos ||
        platform::ScancodeFromKeyName(name) != scancode)
        return "scancode " + std::to_string(scancode);
    return name;
}

// One line's binding, or nothing when it cannot be read.
std::optional<std::pair<TGameAction, TActionBinding>> ReadLine(std::string_view line) {
    // For "left = Left, A; pad dpad_left" the action comes from the text before '=', the pad from
    // the text after ';', and the keys from the comma-separated words between them.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::optional<TGameAction> action = ActionNamed(Trim(line.substr(0, equals)));
    if (!action) return std::nullopt;
    std::string_view rest = line.substr(equals + 1);
    TActionBinding binding;
    const size_t semicolon = rest.find(';');
    if (semicolon != std::string_view::npos) {
        std::string_view pad = Trim(rest.substr(semicolon + 1));
        rest = rest.substr(0, semicolon);
        constexpr std::string_view kPad = "pad ";
        // Whatever follows ';' must begin "pad "; a line with no ';' leaves the pad empty.
        if (pad.substr(0, kPad.size()) != kPad) return std::nullopt;
        const std::string_view name = Trim(pad.substr(kPad.size()));
        // "none" leaves the pad empty; an unknown button name rejects the whole line.
        if (name != "none") {
            binding.Pad = PadButtonNamed(std::string(name));
            if (!binding.Pad) return std::nullopt;
        }
    }
    int slot = 0;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view word = rest.substr(0, comma);
        // Checked before each word is read, so a third key fails the line, while a single key
        // leaves slot 1 at 0.
        if (slot >= kKeysPerAction) return std::nullopt;
        const int key = ReadKey(word);
        if (key < 0) return std::nullopt;
        binding.Keys[static_cast<size_t>(slot++)] = key;
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return std::make_pair(*action, binding);
}

// A key or button that an earlier line already took is dropped from this one.
bool Clashes(const TControls& controls, const std::array<bool, kGameActionCount>& taken, TGameAction action,
             const TActionBinding& binding) {
    // Only actions taken by earlier lines count, so the first line to claim a key or button keeps
    // it; empty slots and an empty pad never clash.
    for (TGameAction other : kGameActions) {
        if (other == action || !taken[static_cast<size_t>(other)]) continue;
        for (int key : binding.Keys)
            for (int theirs : controls[other].Keys)
                if (key != 0 && key == theirs) return true;
        if (binding.Pad && binding.Pad == controls[other].Pad) return true;
    }
    return false;
}

}  // namespace

// Starts from the shipped controls so the clash checks and the pass below have them to work
// against.
TControlsRead ParseControls(std::string_view text) {
    TControlsRead read;
    TControls file = DefaultControls();
    std::array<bool, kGameActionCount> taken{};
    // Counts every line, blank and "#" lines too, so a damaged line's number matches its place in
    // the file.
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line with no newline is still read, and the loop ends when the text runs out.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto binding = ReadLine(line);
        // A second line for an action already read is damaged; the first line wins.
        if (!binding || taken[static_cast<size_t>(binding->first)] ||
            Clashes(file, taken, binding->first, binding->second)) {
            // Keeps at most 60 bytes of the trimmed line beside its number.
            read.DamagedLines.push_back(std::to_string(number) + ": " + std::string(line.substr(0, 60)));
            continue;
        }
        file[binding->first] = binding->second;
        taken[static_cast<size_t>(binding->first)] = true;
    }
    // Actions the file leaves out keep the shipped controls, minus whatever the file gave to others.
    read.Controls = file;
    // For example, a file holding only "gas = A, none" leaves left with the left arrow but clears
    // A from its second slot, so A is not bound twice.
    for (TGameAction a : kGameActions) {
        if (taken[static_cast<size_t>(a)]) continue;
        TActionBinding& kept = read.Controls[a];
        for (TGameAction other : kGameActions) {
            if (!taken[static_cast<size_t>(other)]) continue;
            for (int& key : kept.Keys)
                for (int theirs : file[other].Keys)
                    if (key == theirs) key = 0;
            if (kept.Pad && kept.Pad == file[other].Pad) kept.Pad.reset();
        }
    }
    return read;
}

std::string FormatControls(const TControls& controls) {
    // Starts with '#', so ParseControls skips this heading when it reads the file back.
    std::string text = "# Tidewick's controls: two keys and a pad button for each action.\n";
    for (TGameAction a : kGameActions) {
        const TActionBinding& b = controls[a];
        text += ActionName(a) + " = " + WriteKey(b.Keys[0]) + ", " + WriteKey(b.Keys[1]) + "; pad " +
                (b.Pad ? PadButtonName(*b.Pad) : std::string("none")) + "\n";
    }
    return text;
}
