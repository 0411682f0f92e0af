// tidewick-data: inspect and convert the game's data files.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/tidewick-data/Command.h"

std::vector<DataCommand>& DataCommands() {
    // Built on first call, so the list exists whenever a command is added during static
    // initialization, whichever file is initialized first.
    static std::vector<DataCommand> commands;
    return commands;
}

int UsageError(const std::string& usage) {
    std::fprintf(stderr, "usage: %s\n", usage.c_str());
    // Status 2 marks bad arguments, apart from the 1 commands return for failures.
    return 2;
}

namespace {

void PrintOverview(FILE* out) {
    std::fprintf(out, "usage: tidewick-data COMMAND [ARGS]   (COMMAND --help for details)\n");
    for (const DataCommand& c : DataCommands()) std::fprintf(out, "  %s\n", c.usage.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintOverview(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        PrintOverview(stdout);
        return 0;
    }
    // Commands are matched by exact name in the order they were added; the first match runs.
    for (const DataCommand& c : DataCommands()) {
        if (c.name != name) continue;
        std::vector<std::string> args(argv + 2, argv + argc);
        for (const std::string& a : args) {
            // --help or -h anywhere in a command's arguments prints its help instead of running,
            // even when it stands as an option's value.
            if (a == "--help" || a == "-h") {
                std::printf("usage: %s\n\n%s\n", c.usage.c_str(), c.help.c_str());
                return 0;
            }
        }
        // The command sees only the words after its name.
        return c.run(args);
    }
    std::fprintf(stderr, "tidewick-data: unknown command '%s'\n", name.c_str());
    PrintOverview(stderr);
    return 2;
}
