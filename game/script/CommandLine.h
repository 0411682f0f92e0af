#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// What the program was asked to do:
//   tidewick                                   a normal session
//   tidewick [--record FILE] [--report OUT.json]
//   tidewick --input FILE [--report OUT.json] [--extra-ticks N] [--window]
//   tidewick --verify RUN [--report OUT.json]
//   tidewick --watch RUN [--full-screen]       a kept run played in a window, to be watched
//   tidewick --help | -h                       the usage, nothing else
//   tidewick --version | -v                    the version, nothing else
struct TCommandLine {
    std::string InputFile;  // a scripted run when set
    std::string VerifyFile;  // a run's verification when set
    std::string WatchFile;  // a run to watch when set
    std::string RecordFile;  // live sessions only
    std::string ReportFile;
    int64_t ExtraTicks = 0;
    bool Window = false;
    bool FullScreen = false;  // with --watch: on the whole screen, as the game that asked
    bool Help = false;  // wins over everything else on the line
    bool Version = false;  // wins over everything but Help
};

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name; throws CommandLineError for anything it cannot use.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage lines printed with a command-line error.
const char* CommandLineUsage();
// What --help prints: the usage lines and what each option does.
std::string CommandLineHelp();
// What --version prints.
std::string VersionLine();
