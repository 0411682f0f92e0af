/*
 * Turns the argument list into a TCommandLine in two passes. The first looks only for help and
 * version, and either one ends parsing at once. The second reads each switch, or each option and
 * its value, in order, and rejects unknown words, missing values and repeats. CheckCombination
 * then rejects options that do not fit together. Every error is thrown as a CommandLineError whose
 * message names the option, and the usage, help and version texts are fixed strings built for
 * printing.
 */
#include "game/script/CommandLine.h"

#include <charconv>

#include "game/script/ScriptEvent.h"
#include "game/shell/GameVersion.h"

namespace {

// A second occurrence throws even with the same value, because the field is already non-empty; an
// empty value throws because an empty field means the option was not given.
void SetOnce(std::string& field, const std::string& option, const std::string& value) {
    if (!field.empty()) throw CommandLineError(option + " is given twice");
    if (value.empty()) throw CommandLineError(option + " needs a file name");
    field = value;
}

// Accepts only a whole plain decimal from 0 to kMaxScriptTick: '12' gives 12, '12x' fails because
// ptr stops before the end, '-3' fails the lower bound, and '+5' fails because from_chars takes no
// plus sign for integers.
int64_t ExtraTicks(const std::string& value) {
    int64_t ticks = -1;
    const char* end = value.data() + value.size();
    const auto result = std::from_chars(value.data(), end, ticks);
    if (value.empty() || result.ec != std::errc() || result.ptr != end || ticks < 0 || ticks > kMaxScriptTick) {
        throw CommandLineError("--extra-ticks needs a number 0.." + std::to_string(kMaxScriptTick) + ", not '" + value +
                               "'");
    }
    return ticks;
}

// Checks run in priority order: --watch allows only --full-screen, then --full-screen without
// --watch is refused, then --verify allows only --report, and last --extra-ticks and --window need
// --input while --record refuses it. For example, '--verify a --window' fails on the --verify rule
// before the --window rule is reached.
void CheckCombination(const TCommandLine& line, bool extraTicksGiven) {
    if (!line.WatchFile.empty()) {
        if (!line.VerifyFile.empty() || !line.InputFile.empty() || !line.RecordFile.empty() ||
            !line.ReportFile.empty() || extraTicksGiven || line.Window)
            throw CommandLineError("--watch goes only with --full-screen");
        return;
    }
    if (line.FullScreen) throw CommandLineError("--full-screen goes with --watch");
    if (!line.VerifyFile.empty()) {
        if (!line.InputFile.empty() || !line.RecordFile.empty() || extraTicksGiven || line.Window)
            throw CommandLineError("--verify goes only with --report");
        return;
    }
    if (line.InputFile.empty()) {
        if (extraTicksGiven) throw CommandLineError("--extra-ticks goes with --input");
        if (line.Window) throw CommandLineError("--window goes with --input");
    } else if (!line.RecordFile.empty()) {
        throw CommandLineError("--record records a live session: it does not go with --input");
    }
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine line;
    // Asking for help or the version is answered whatever else the line holds.
    for (const std::string& option : arguments) {
        if (option == "--help" || option == "-h") line.Help = true;
        else if (option == "--version" || option == "-v") line.Version = true;
    }
    if (line.Help || line.Version) return line;
    // ExtraTicks defaults to 0, so a separate flag is needed to tell '--extra-ticks 0' from no
    // option at all, both for the repeat check and for CheckCombination.
    bool extraTicksGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--window") {
            line.Window = true;
            continue;
        }
        if (option == "--full-screen") {
            line.FullScreen = true;
            continue;
        }
        const bool takesValue = option == "--input" || option == "--report" || option == "--record" ||
                                option == "--extra-ticks" || option == "--verify" || option == "--watch";
        if (!takesValue) throw CommandLineError("unknown argument '" + option + "'");
        // A value option given as the last argument has nothing left to take.
        if (i + 1 >= arguments.size()) throw CommandLineError(option + " needs a value");
        // Advancing i here keeps the value from being read again as an option. A value that looks
        // like an option is still taken: in '--input --window', '--window' becomes the file name.
        const std::string& value = arguments[++i];
        if (option == "--input") SetOnce(line.InputFile, option, value);
        else if (option == "--report") SetOnce(line.ReportFile, option, value);
        else if (option == "--record") SetOnce(line.RecordFile, option, value);
        else if (option == "--verify") SetOnce(line.VerifyFile, option, value);
        else if (option == "--watch") SetOnce(line.WatchFile, option, value);
        else {
            if (extraTicksGiven) throw CommandLineError("--extra-ticks is given twice");
            extraTicksGiven = true;
            line.ExtraTicks = ExtraTicks(value);
        }
    }
    CheckCombination(line, extraTicksGiven);
    return line;
}

const char* CommandLineUsage() {
    return "usage: tidewick [--record FILE] [--report OUT.json]\n"
           "       tidewick --input FILE [--report OUT.json] [--extra-ticks N] [--window]\n"
           "       tidewick --verify RUN [--report OUT.json]\n"
           "       tidewick --watch RUN [--full-screen]\n"
           "       tidewick --help | --version\n";
}

std::string CommandLineHelp() {
    return std::string(CommandLineUsage()) +
           "\n"
           "Tidewick, an underwater arcade game: steer a diver through 27 levels and\n"
           "collect every treasure while the fish bite. Without options it opens its\n"
           "window and plays.\n"
           "\n"
           "  --record FILE       play normally and write every input event to FILE\n"
           "  --input FILE        run from FILE's input events instead, as fast as possible,\n"
           "                      headless unless --window is given\n"
           "  --report OUT.json   when the game ends, write where it ended as JSON\n"
           "  --extra-ticks N     with --input: ticks to run after the last event\n"
           "  --window            with --input: show the game in a window\n"
           "  --verify RUN        replay a kept run without drawing and judge it: the report\n"
           "                      gets a verdict (complete, incomplete or malformed); exit 0\n"
           "                      when complete, 3 otherwise\n"
           "  --watch RUN         play a kept run in a window, showing the keys held:\n"
           "                      F or Tab goes faster, Esc leaves\n"
           "  --full-screen       with --watch: on the whole screen\n"
           "  -h, --help          print this and exit\n"
           "  -v, --version       print the version and exit\n"
           "\n"
           "Keys: arrows or W A S D swim, G gas, P pause, Esc back, Enter confirm,\n"
           "Alt+Enter or F11 full screen. See tidewick(6) for the mouse, gamepads,\n"
           "online scores and the files the game keeps.\n";
}

std::string VersionLine() { return std::string("tidewick ") + GameVersion() + "\n"; }
