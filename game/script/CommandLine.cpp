#include "game/script/CommandLine.h"

#include <charconv>

#include "game/script/ScriptEvent.h"

namespace {

void SetOnce(std::string& field, const std::string& option, const std::string& value) {
    if (!field.empty()) throw CommandLineError(option + " is given twice");
    if (value.empty()) throw CommandLineError(option + " needs a file name");
    field = value;
}

int64_t ExtraTicks(const std::string& value) {
    int64_t ticks = -1;
    const char* end = value.data() + value.size();
    const auto result = std::from_chars(value.data(), end, ticks);
    if (value.empty() || result.ec != std::errc() || result.ptr != end || ticks < 0 || ticks > kMaxScriptTick) {
        throw CommandLineError("--extra-ticks needs a number 0.." + std::to_string(kMaxScriptTick) + ", not '" + value + "'");
    }
    return ticks;
}

void CheckCombination(const TCommandLine& line, bool extraTicksGiven, size_t count) {
    if (line.Version) {
        if (count != 1) throw CommandLineError("--version goes alone");
        return;
    }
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

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine line;
    bool extraTicksGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--window") {
            line.Window = true;
            continue;
        }
        if (option == "--version") {
            line.Version = true;
            continue;
        }
        const bool takesValue = option == "--input" || option == "--report" || option == "--record" ||
                                option == "--extra-ticks" || option == "--verify";
        if (!takesValue) throw CommandLineError("unknown argument '" + option + "'");
        if (i + 1 >= arguments.size()) throw CommandLineError(option + " needs a value");
        const std::string& value = arguments[++i];
        if (option == "--input") SetOnce(line.InputFile, option, value);
        else if (option == "--report") SetOnce(line.ReportFile, option, value);
        else if (option == "--record") SetOnce(line.RecordFile, option, value);
        else if (option == "--verify") SetOnce(line.VerifyFile, option, value);
        else {
            if (extraTicksGiven) throw CommandLineError("--extra-ticks is given twice");
            extraTicksGiven = true;
            line.ExtraTicks = ExtraTicks(value);
        }
    }
    CheckCombination(line, extraTicksGiven, arguments.size());
    return line;
}

const char* CommandLineUsage() {
    return "usage: tidewick [--record FILE] [--report OUT.json]\n"
           "       tidewick --input FILE [--report OUT.json] [--extra-ticks N] [--window]\n"
           "       tidewick --verify RUN [--report OUT.json]\n"
           "       tidewick --version\n";
}
