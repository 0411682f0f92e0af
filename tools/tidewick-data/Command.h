#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/GameFiles.h"

using platform::ReadWholeFile;

// One subcommand of tidewick-data. `run` gets the arguments after the
// command's name and returns the exit status: 0 done, 1 the data was bad,
// 2 the arguments were bad.
struct DataCommand {
    std::string name;
    std::string usage;  // one line: "tidewick-data NAME ARGS"
    std::string help;  // what it does, for --help
    std::function<int(const std::vector<std::string>& args)> run;
};

std::vector<DataCommand>& DataCommands();

struct DataCommandRegistrar {
    explicit DataCommandRegistrar(DataCommand command) { DataCommands().push_back(std::move(command)); }
};

// Prints the usage line to standard error and returns 2.
int UsageError(const std::string& usage);
